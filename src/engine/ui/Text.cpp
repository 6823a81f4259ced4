/*
 * Splits a string in one pass into lines of regular and bold runs, closing the pending run at each
 * newline, recognised tag and the end.
 */
#include "engine/ui/Text.h"

namespace hf {

std::vector<std::vector<Text::Run>> Text::Parse(std::string_view source, bool rich) {
    // Starting with one line means empty text still yields one, without runs.
    std::vector<std::vector<Run>> lines(1);
    bool bold = false;
    size_t runStart = 0;
    auto flush = [&](size_t end) {
        if (end > runStart)
            lines.back().push_back({source.substr(runStart, end - runStart), bold});
    };
    for (size_t i = 0; i < source.size();) {
        if (source[i] == '\n') {
            flush(i);
            // The bold flag is left alone, so a bold stretch continues on the next line.
            lines.emplace_back();
            runStart = ++i;
            continue;
        }
        if (rich && source[i] == '<') {
            const std::string_view rest = source.substr(i);
            const bool open = rest.starts_with("<b>");
            const bool close = rest.starts_with("</b>");
            if (open || close) {
                flush(i);
                bold = open;
                i += open ? 3 : 4;
                runStart = i;
                continue;
            }
        }
        ++i;
    }
    flush(source.size());
    return lines;
}

} // namespace hf
