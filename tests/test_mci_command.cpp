/*
 * Checks ParseMciCommand against every accepted command form and its near misses. Words must be
 * separated by single spaces with nothing before or after, and the device word must be movie.
 * Keywords are matched with letter case, and numbers must fit an int, with a minus sign as the
 * only sign allowed. A parsed command carries its verb plus whichever of number, name, handle or
 * rect its form fills.
 */
#include "platform/mci_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using Verb = MciCommand::Verb;

// One table row. An empty verb means the text must be rejected; number is compared only for
// accepted rows, so rows without a number expect 0.
struct Case {
    std::string text;
    std::optional<Verb> verb; // nothing: malformed
    int number = 0;
};

TEST(MciCommand, EveryFormAndItsNearMisses)
{
    const Case cases[] = {
        {"close movie", Verb::kClose},
        {"stop movie", Verb::kStop},
        {"pause movie", Verb::kPause},
        {"play movie", Verb::kPlay},
        {"play movie from -40", Verb::kPlayFrom, -40},
        {"play movie from 2147483647", Verb::kPlayFrom, 2147483647},
        {"seek movie to 0", Verb::kSeek, 0},
        {"status movie position", Verb::kStatusPosition},
        {"status movie length", Verb::kStatusLength},
        {"status movie mode", Verb::kStatusMode},
        {"status movie time format", Verb::kStatusTimeFormat},
        {"set movie time format frames", Verb::kSetFrames},
        {"set movie time format milliseconds", Verb::kSetMilliseconds},
        {"window movie handle default", Verb::kWindowDefault},
        {"window movie handle default state minimized", Verb::kWindowDefault},
        {"where movie destination", Verb::kWhereDestination},
        {"put movie destination at 0 0 0 0", Verb::kPutDestination},
        {"put movie source at -1 2 3 4", Verb::kPutSource},
        // Malformed: spacing, other device names, extra or missing words,
        // numbers out of range or with a sign or a tail, empty sources.
        {"", std::nullopt},
        {"close  movie", std::nullopt},
        {" close movie", std::nullopt},
        {"close movie ", std::nullopt},
        {"close video", std::nullopt},
        {"close movie now", std::nullopt},
        {"stop", std::nullopt},
        {"play movie from", std::nullopt},
        {"play movie from +5", std::nullopt},
        {"play movie from 2147483648", std::nullopt},
        {"play movie at 5", std::nullopt},
        {"seek movie to 12x", std::nullopt},
        {"status movie", std::nullopt},
        {"status movie time", std::nullopt},
        {"set movie time format seconds", std::nullopt},
        {"window movie handle", std::nullopt},
        {"window movie handle -1", std::nullopt},
        {"where movie source", std::nullopt},
        {"put movie destination at 0 0 -1 0", std::nullopt},
        {"put movie source at 0 0 0 4", std::nullopt},
        {"put movie frame at 0 0 1 1", std::nullopt},
        {"put movie destination at 0 0 1", std::nullopt},
        {"OPEN movie", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto command = ParseMciCommand(c.text);
        // ASSERT ends the whole test at the first row whose acceptance differs, so later rows go
        // unreported. SCOPED_TRACE names the row that failed.
        ASSERT_EQ(command.has_value(), c.verb.has_value());
        if (!command)
            continue;
        EXPECT_EQ(command->verb, *c.verb);
        EXPECT_EQ(command->number, c.number);
    }
}

TEST(MciCommand, OpenTakesTheWholeNameBetweenItsQuotes)
{
    // The name holds inner quotes and double spaces, so the expected parse keeps everything up to
    // the quote before the fixed type mpegvideo alias movie tail, not just up to the first inner
    // quote.
    const std::string name = "/m/a \"quoted\" name  with  spaces.mpg";
    const std::string text = "open \"" + name + "\" type mpegvideo alias movie";
    const auto open = ParseMciCommand(text);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->verb, Verb::kOpen);
    EXPECT_EQ(open->name, name);

    // An empty name is rejected, and so is any alias other than movie.
    EXPECT_FALSE(ParseMciCommand("open \"\" type mpegvideo alias movie"));
    EXPECT_FALSE(ParseMciCommand("open \"/m/a.mpg\" type mpegvideo alias film"));
}

TEST(MciCommand, HandleAndRectangleAreRead)
{
    // The handle is read as an unsigned 64-bit value, so its largest value, 2^64 - 1, is accepted,
    // while -1 is rejected in the table above.
    const auto window = ParseMciCommand("window movie handle 18446744073709551615");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->handle, 18446744073709551615ull);
    const auto put = ParseMciCommand("put movie destination at -3 4 320 240");
    ASSERT_TRUE(put);
    EXPECT_EQ(std::vector<int>(put->rect, put->rect + 4), (std::vector<int>{-3, 4, 320, 240}));
}
} // namespace
