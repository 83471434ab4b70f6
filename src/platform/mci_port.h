#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one seam to the media device: a text command in, a text reply out.
// The reply is cut to replyCapacity - 1 characters (nothing for a capacity of
// 0 or 1); a command that fails returns an empty reply and changes nothing.
class MciPort {
public:
    virtual ~MciPort() = default;
    virtual std::string send(std::string_view command, std::size_t replyCapacity) = 0;
};

// Cuts a reply to what a buffer of the given capacity holds.
inline std::string FitReply(std::string reply, std::size_t replyCapacity)
{
    const std::size_t room = replyCapacity == 0 ? 0 : replyCapacity - 1;
    if (reply.size() > room)
        reply.resize(room);
    return reply;
}
