/*
 * Parses the fixed set of MCI command strings into an MciCommand. The open command is recognised
 * first on the raw text by prefix and suffix, so the name between them may hold spaces. Any other
 * text is split into single-space words whose second word must be "movie", and it is then
 * dispatched on the first word to a small parser per verb. Each parser matches whole word lists
 * exactly and returns nullopt for anything else, so extra words, wrong keywords or bad numbers all
 * reject the command.
 */
#include "platform/mci_command.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <initializer_list>
#include <system_error>
#include <vector>

namespace {

using Verb = MciCommand::Verb;
using Words = std::vector<std::string_view>;

// The open form, which is matched around the quoted name: open "X" type mpegvideo alias movie.
constexpr std::string_view kOpenPrefix = "open \"";
constexpr std::string_view kOpenSuffix = "\" type mpegvideo alias movie";

// Words separated by single spaces; an empty word (double, leading or
// trailing space) makes the command malformed.
std::optional<Words> SplitWords(std::string_view text)
{
    Words words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(' ', start);
        const std::string_view word = text.substr(
            start, space == std::string_view::npos ? std::string_view::npos : space - start);
        // An empty word means a doubled, leading or trailing space, or empty text: "play  movie"
        // is rejected.
        if (word.empty())
            return std::nullopt;
        words.push_back(word);
        if (space == std::string_view::npos)
            return words;
        start = space + 1;
    }
}

// A decimal integer within int range, optionally negative, nothing else.
std::optional<int> ParseInt(std::string_view text)
{
    // Only a leading '-' is allowed. "-12" parses, while "+12", "12x" and "3000000000" (over
    // INT_MAX after from_chars) give nullopt.
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < INT_MIN
        || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<unsigned long long> ParseHandle(std::string_view text)
{
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unsigned from_chars takes no sign, so "-1" fails, as do trailing characters and values past
    // unsigned long long.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool Is(const Words& words, std::initializer_list<std::string_view> expected)
{
    // The four-iterator form also requires equal lengths, so a longer or shorter command never
    // matches.
    return std::equal(words.begin(), words.end(), expected.begin(), expected.end());
}

std::optional<MciCommand> Make(Verb verb)
{
    MciCommand command;
    command.verb = verb;
    return command;
}

std::optional<MciCommand> Play(const Words& words)
{
    // "play movie" plays on; "play movie from 120" gives kPlayFrom with number 120.
    if (words.size() == 2)
        return Make(Verb::kPlay);
    if (words.size() != 4 || words[2] != "from")
        return std::nullopt;
    const auto target = ParseInt(words[3]);
    if (!target)
        return std::nullopt;
    auto command = Make(Verb::kPlayFrom);
    command->number = *target;
    return command;
}

std::optional<MciCommand> Seek(const Words& words)
{
    // Only "seek movie to N" is accepted, with N a signed int.
    if (words.size() != 4 || words[2] != "to")
        return std::nullopt;
    const auto target = ParseInt(words[3]);
    if (!target)
        return std::nullopt;
    auto command = Make(Verb::kSeek);
    command->number = *target;
    return command;
}

std::optional<MciCommand> Status(const Words& words)
{
    if (Is(words, {"status", "movie", "position"}))
        return Make(Verb::kStatusPosition);
    if (Is(words, {"status", "movie", "length"}))
        return Make(Verb::kStatusLength);
    if (Is(words, {"status", "movie", "mode"}))
        return Make(Verb::kStatusMode);
    if (Is(words, {"status", "movie", "time", "format"}))
        return Make(Verb::kStatusTimeFormat);
    return std::nullopt;
}

std::optional<MciCommand> Set(const Words& words)
{
    if (Is(words, {"set", "movie", "time", "format", "frames"}))
        return Make(Verb::kSetFrames);
    if (Is(words, {"set", "movie", "time", "format", "milliseconds"}))
        return Make(Verb::kSetMilliseconds);
    return std::nullopt;
}

std::optional<MciCommand> Window(const Words& words)
{
    // The default window may also be asked for minimized; both forms give the same verb.
    if (Is(words, {"window", "movie", "handle", "default"})
        || Is(words, {"window", "movie", "handle", "default", "state", "minimized"}))
        return Make(Verb::kWindowDefault);
    if (words.size() != 4 || words[2] != "handle")
        return std::nullopt;
    // "window movie handle 4242" gives kWindowHandle with handle 4242.
    const auto handle = ParseHandle(words[3]);
    if (!handle)
        return std::nullopt;
    auto command = Make(Verb::kWindowHandle);
    command->handle = *handle;
    return command;
}

std::optional<MciCommand> Put(const Words& words)
{
    // "put movie destination at 0 0 640 480" has eight words; the four numbers fill rect in order.
    if (words.size() != 8 || words[3] != "at")
        return std::nullopt;
    MciCommand command;
    for (int i = 0; i < 4; ++i) {
        const auto value = ParseInt(words[4 + i]);
        if (!value)
            return std::nullopt;
        // Any number that fails to parse rejects the whole command, even if rect is partly filled.
        command.rect[i] = *value;
    }
    // A destination may be empty (nothing shown); a source must hold a pixel.
    if (words[2] == "destination" && command.rect[2] >= 0 && command.rect[3] >= 0)
        command.verb = Verb::kPutDestination;
    else if (words[2] == "source" && command.rect[2] > 0 && command.rect[3] > 0)
        command.verb = Verb::kPutSource;
    else
        return std::nullopt;
    return command;
}

} // namespace

std::optional<MciCommand> ParseMciCommand(std::string_view text)
{
    // The size must be strictly greater, so the name has at least one character; the name is the
    // text between prefix and suffix, with nothing trimmed.
    if (text.size() > kOpenPrefix.size() + kOpenSuffix.size()
        && text.substr(0, kOpenPrefix.size()) == kOpenPrefix
        && text.substr(text.size() - kOpenSuffix.size()) == kOpenSuffix) {
        auto command = Make(Verb::kOpen);
        command->name =
            text.substr(kOpenPrefix.size(), text.size() - kOpenPrefix.size() - kOpenSuffix.size());
        return command;
    }

    const auto words = SplitWords(text);
    // Every other command has "movie" as its second word; "close" alone or "close film" gives
    // nullopt.
    if (!words || words->size() < 2 || (*words)[1] != "movie")
        return std::nullopt;
    const std::string_view verb = words->front();
    if (verb == "close" || verb == "stop" || verb == "pause") {
        // close, stop and pause take no arguments, so exactly two words are allowed.
        if (words->size() != 2)
            return std::nullopt;
        return Make(verb == "close" ? Verb::kClose : verb == "stop" ? Verb::kStop : Verb::kPause);
    }
    if (verb == "play")
        return Play(*words);
    if (verb == "seek")
        return Seek(*words);
    if (verb == "status")
        return Status(*words);
    if (verb == "set")
        return Set(*words);
    if (verb == "window")
        return Window(*words);
    if (verb == "where")
        return Is(*words, {"where", "movie", "destination"}) ? Make(Verb::kWhereDestination)
                                                             : std::nullopt;
    if (verb == "put")
        return Put(*words);
    return std::nullopt;
}

bool MayOpen(std::string_view command)
{
    // This looks only at the prefix: text starting with the open prefix counts even when
    // ParseMciCommand would reject it.
    return command.substr(0, kOpenPrefix.size()) == kOpenPrefix;
}
