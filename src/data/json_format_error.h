#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A JSON text, or a value in it, that breaks the expected form. The message names
// where and what: "assets/data/quiz.json: [3].questions[2].duration: expected an
// integer, found 30.0". Readers throw it with a path relative to the value they
// read; each enclosing reader adds its own segment on the way out.
class JsonFormatError : public std::runtime_error {
public:
    explicit JsonFormatError(std::string reason, std::string path = {}, std::string source = {});

    const std::string &reason() const { return _reason; }
    const std::string &path() const { return _path; } // "" for the value itself
    const std::string &source() const { return _source; }

    // The same error seen from the enclosing value; `segment` names the element
    // in it: "[3]" for an array index, "questions" or "questions[2]" for a key.
    JsonFormatError within(std::string_view segment) const;
    // The same error with the name of the text it came from (an asset path).
    JsonFormatError from(std::string_view source) const;

private:
    std::string _reason;
    std::string _path;
    std::string _source;
};
