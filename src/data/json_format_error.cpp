#include "data/json_format_error.h"

JsonFormatError::JsonFormatError(std::string reason, std::string path, std::string source)
    : std::runtime_error([&] {
          std::string message;
          if (!source.empty())
              message += source + ": ";
          if (!path.empty())
              message += path + ": ";
          return message + reason;
      }()),
      _reason(std::move(reason)), _path(std::move(path)), _source(std::move(source))
{}

JsonFormatError JsonFormatError::within(std::string_view segment) const
{
    std::string path(segment);
    if (!_path.empty()) {
        if (_path.front() != '[')
            path += '.';
        path += _path;
    }
    return JsonFormatError(_reason, std::move(path), _source);
}

JsonFormatError JsonFormatError::from(std::string_view source) const
{
    return JsonFormatError(_reason, _path, std::string(source));
}
