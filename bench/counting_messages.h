#pragma once

#include "services/message_service.h"

namespace benchdata {

// Counts the boxes instead of showing them: a benchmark run must show none.
class CountingMessages : public MessageService
{
public:
    MessageAnswer show(const MessageRequest &) override
    {
        ++count;
        return MessageAnswer::Ok;
    }
    int count = 0;
};

} // namespace benchdata
