/*
 * Compares two floats by a chosen method and gives the matching operator text. The tolerance
 * affects EqualTo alone: with a = 0.75, b = 1 and a tolerance of 0.5, EqualTo is true but
 * GreaterOrEqualTo is false.
 */
#pragma once
// The comparison choice of condition tasks, with a tolerance for equality.
#include <cmath>
#include <string>

namespace Engine::BT {

enum class CompareMethod { EqualTo = 0, GreaterThan = 1, LessThan = 2, GreaterOrEqualTo = 3, LessOrEqualTo = 4 };

struct OperationTools {
    // EqualTo is |a - b| <= tolerance.
    static bool Compare(float a, float b, CompareMethod method, float tolerance) {
        switch (method) {
            // The bound is inclusive: 1 and 1.5 are equal at a tolerance of 0.5. A NaN operand or
            // a negative tolerance gives false.
            case CompareMethod::EqualTo: return std::fabs(a - b) <= tolerance;
            case CompareMethod::GreaterThan: return a > b;
            case CompareMethod::LessThan: return a < b;
            case CompareMethod::GreaterOrEqualTo: return a >= b;
            case CompareMethod::LessOrEqualTo: return a <= b;
        }
        // Reached only by a value outside the enumerators, for example one cast from an integer.
        return false;
    }
    static std::string GetCompareString(CompareMethod method) {
        switch (method) {
            case CompareMethod::EqualTo: return "==";
            case CompareMethod::GreaterThan: return ">";
            case CompareMethod::LessThan: return "<";
            case CompareMethod::GreaterOrEqualTo: return ">=";
            case CompareMethod::LessOrEqualTo: return "<=";
        }
        return "?";
    }
};

} // namespace Engine::BT
