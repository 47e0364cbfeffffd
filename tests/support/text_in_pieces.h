#pragma once

#include "data/json_stream.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

// A text in memory handed out at most `piece` bytes at a time: a read in pieces
// must give what a read of the whole text gives. Header-only, so that the fuzz
// target, which links no test library, can use it too.
class TextInPieces final : public JsonStream::Source {
public:
    TextInPieces(std::string_view text, std::size_t piece) : _text(text), _piece(piece) {}
    void rewind() override { _next = 0; }
    std::size_t read(char *buffer, std::size_t capacity) override
    {
        const std::string_view piece = _text.substr(_next, std::min(capacity, _piece));
        std::copy(piece.begin(), piece.end(), buffer);
        _next += piece.size();
        return piece.size();
    }

private:
    std::string_view _text;
    std::size_t _piece;
    std::size_t _next = 0;
};
