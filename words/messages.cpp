/*
 * Flattens a boxed message into one line: InvalidYear becomes "Invalid Year! Out of Range".
 */
#include "words/messages.h"

namespace tavorin {

std::string messageText(Message message) {
    std::string text;
    for (const std::string_view line : messageLines(message)) {
        if (line.empty()) continue;
        if (!text.empty()) text += ' ';
        text += line;
    }
    return text;
}

}  // namespace tavorin
