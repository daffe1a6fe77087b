#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace App
{
// The runner's progress lines: printed on the console as they are, whatever the log level, and each
// complete line also written to the log file, so the file alone tells the whole run.
class ProgressStream : public std::ostream
{
  public:
    explicit ProgressStream(std::ostream& console);
    ProgressStream(const ProgressStream&) = delete;
    ProgressStream& operator=(const ProgressStream&) = delete;

  private:
    class Buffer : public std::streambuf
    {
      public:
        explicit Buffer(std::ostream& console) : m_Console(console) {}

      protected:
        int_type overflow(int_type ch) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

      private:
        void Put(char ch);

        std::ostream& m_Console;
        std::string m_Line;
    };

    Buffer m_Buffer;
};
} // namespace App
