#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/UrlOpener.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Process : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        CommandLine::Reset();
        UrlOpener::Reset();
    }
};

TEST_F(Process, CommandLineIsWhatTheRunnerOrTestSetAndMatchesWholeArguments) {
    EXPECT_THAT(CommandLine::GetCommandLineArgs(), IsEmpty());
    EXPECT_FALSE(CommandLine::HasArgument("-monitormode"));
    CommandLine::SetCommandLineArgs({"wild-weave", "-vrmode", "openvr", "-gesture-record"});
    EXPECT_THAT(CommandLine::GetCommandLineArgs(), ElementsAre("wild-weave", "-vrmode", "openvr", "-gesture-record"));
    struct Case {
        const char* argument;
        bool present;
    };
    const Case cases[] = {{"-vrmode", true}, {"openvr", true}, {"-gesture-record", true}, {"-VRMODE", false},
                          {"-vr", false},    {"vrmode", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(CommandLine::HasArgument(c.argument), c.present) << c.argument;
    CommandLine::SetCommandLineArgs({});
    EXPECT_FALSE(CommandLine::HasArgument("openvr"));
}

TEST_F(Process, OnlyHttpsAndAllowedSchemesAreOpenedAndRecorded) {
    std::vector<std::string> handed;
    UrlOpener::SetHandler([&](const std::string& url) { handed.push_back(url); });
    UrlOpener::AllowScheme("StoreLink");
    struct Case {
        std::string url;
        bool opened;
        const char* why; // part of the logged reason
    };
    const Case cases[] = {
        {"https://example.org/privacy", true, ""},
        {"HTTPS://Example.org", true, ""},
        {"https://example.org:8443/a?b=c#d", true, ""},
        {"storelink://app/123", true, ""},
        {"storelink:app", true, ""},
        {"http://example.org", false, "scheme \"http\" is not allowed"},
        {"file:///etc/passwd", false, "scheme \"file\" is not allowed"},
        {"javascript:alert(1)", false, "scheme \"javascript\" is not allowed"},
        {"data:text/html,hi", false, "not allowed"},
        {"example.org/page", false, "no scheme"},
        {"/relative/path", false, "no scheme"},
        {"", false, "empty"},
        {"https:example.org", false, "needs \"//\""},
        {"https:///path", false, "no host"},
        {"https://user@/x", false, "no host"},
        {"https://:443/x", false, "no host"},
        {"https://example.org/a b", false, "space or a control character"},
        {"https://example.org/\n", false, "space or a control character"},
        {"https://example.org/" + std::string(3000, 'a'), false, "longer than 2048"},
        {"storelink:", false, "nothing after its scheme"},
        {"1https://example.org", false, "no scheme"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.opened) << c.url;
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) {
            expected.push_back(c.url);
            EXPECT_EQ(log.Count(LogType::Error), 0u) << c.url;
        } else {
            EXPECT_TRUE(log.Contains(LogType::Error, "Refused to open the address")) << c.url;
            EXPECT_TRUE(log.Contains(LogType::Error, c.why)) << c.url;
        }
    }
    EXPECT_EQ(UrlOpener::openedUrls(), expected);
    EXPECT_EQ(handed, expected) << "a refused address never reaches the system";
}

TEST_F(Process, OpenerKeepsTheLatestRecordsAndSurvivesAFailingHandler) {
    EXPECT_THROW(UrlOpener::AllowScheme(""), ArgumentException);
    EXPECT_THROW(UrlOpener::AllowScheme("bad scheme"), ArgumentException);
    EXPECT_THROW(UrlOpener::AllowScheme("9store"), ArgumentException);
    EXPECT_FALSE(UrlOpener::IsAllowed("store://x")) << "a refused scheme name allows nothing";

    for (std::size_t i = 0; i < UrlOpener::RecordLimit + 3; ++i)
        ASSERT_TRUE(UrlOpener::OpenURL("https://example.org/" + std::to_string(i)));
    ASSERT_EQ(UrlOpener::openedUrls().size(), UrlOpener::RecordLimit);
    EXPECT_EQ(UrlOpener::openedUrls().front(), "https://example.org/3");
    EXPECT_EQ(UrlOpener::openedUrls().back(), "https://example.org/" + std::to_string(UrlOpener::RecordLimit + 2));

    UrlOpener::SetHandler([](const std::string&) { throw InvalidOperationException("no browser"); });
    LogCapture log;
    EXPECT_TRUE(UrlOpener::OpenURL("https://example.org/last"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "no browser"));
    EXPECT_EQ(UrlOpener::openedUrls().back(), "https://example.org/last");
}

} // namespace
} // namespace Engine
