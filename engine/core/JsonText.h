#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine
{
// The one way content JSON is read. Content is outside input: a syntax fault, a number no double
// holds ("1e400"), nesting deeper than any of our formats uses or a text larger than any content
// file is an error naming the source, never an exception that ends the game.
class JsonText
{
  public:
    // Our deepest content (a form layout) nests about 20 levels; the readers that walk a document
    // recurse, so the bound keeps their stack small.
    static constexpr int MaxDepth = 128;
    static constexpr std::size_t MaxBytes = 64u << 20;

    // Parses `text` into `out`. False with `error` as "<source>: <fault>" (with the line where the
    // fault has one); `out` is then left alone.
    static bool Parse(std::string_view text, std::string_view source, nlohmann::json& out,
                      std::string& error);

    // Runs `read` (code that walks a parsed document) and turns a type or range fault it throws
    // into an error naming the source: a reader that checks every field never throws, but one
    // that misses a check must still not end the game.
    template <typename Read> static bool Guard(std::string_view source, std::string& error, Read&& read)
    {
        try
        {
            return read();
        }
        catch (const nlohmann::json::exception& e)
        {
            error = Describe(source, e.what());
            return false;
        }
    }

  private:
    static std::string Describe(std::string_view source, std::string_view fault);
};
} // namespace Engine
