// The device's command grammar, without an engine behind it.
#include "fuzz_support.h"
#include "platform/mci_command.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<MciCommand> command = ParseMciCommand(text);
    if (!command)
        return 0;
    using Verb = MciCommand::Verb;
    if (command->verb == Verb::kOpen) {
        // The name is what stands between the quotes.
        FUZZ_CHECK(!command->name.empty() && command->name.data() == text.data() + 6
                   && command->name.data() + command->name.size() + 28
                          == text.data() + text.size());
        return 0;
    }
    // Every other command is single-spaced words naming the device.
    FUZZ_CHECK(text.find("  ") == std::string_view::npos && text.front() != ' '
               && text.back() != ' ');
    const std::size_t second = text.find(' ') + 1;
    FUZZ_CHECK(text.substr(second, 5) == "movie"
               && (text.size() == second + 5 || text[second + 5] == ' '));
    if (command->verb == Verb::kPutSource)
        FUZZ_CHECK(command->rect[2] > 0 && command->rect[3] > 0);
    if (command->verb == Verb::kPutDestination)
        FUZZ_CHECK(command->rect[2] >= 0 && command->rect[3] >= 0);
    return 0;
}
