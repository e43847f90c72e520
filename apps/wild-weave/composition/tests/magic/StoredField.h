#pragma once
// A stored field of a placed component read through its field table: the value its template or scene
// file gave it. A name the table does not hold fails the calling test and gives a default value.
#include <gtest/gtest.h>

#include <any>

#include "engine/scene/data/FieldTable.h"

namespace GameTest {

template <typename V, typename T>
V StoredField(const T& component, const char* name) {
    const Engine::FieldInfo* field = Engine::FieldTables::Find<T>()->FindField(name);
    EXPECT_NE(field, nullptr) << name;
    return field == nullptr ? V{} : std::any_cast<V>(field->get(&component));
}

} // namespace GameTest
