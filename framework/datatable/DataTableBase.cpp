#include "framework/datatable/DataTableBase.h"

#include "framework/utility/TextLineReader.h"

#include <exception>
#include <fmt/format.h>

namespace Framework
{
DataTableParseResult DataTableBase::ParseText(std::string_view text)
{
    DataTableParseResult result;
    TextLineReader reader(text);
    std::string_view line;
    while (reader.Next(line))
    {
        if (TextLineReader::IsBlankOrComment(line))
        {
            continue;
        }
        std::unique_ptr<IDataRow> row = CreateDataRow();
        try
        {
            row->ParseDataRow(line);
        }
        catch (const std::exception& ex)
        {
            result.ErrorMessage = fmt::format("Can not parse data table '{0}' at '{1}' with exception '{2}'.",
                                              m_Name, line, ex.what());
        }
        catch (...)
        {
            result.ErrorMessage = fmt::format("Can not parse data table '{0}' at '{1}' with exception '{2}'.",
                                              m_Name, line, "unknown error");
        }
        // A row that threw may not have its id filled in, so the id is read only when parsing gave
        // no error.
        if (result.ErrorMessage.empty() && HasDataRow(row->Id()))
        {
            result.ErrorMessage = fmt::format("Already exist '{0}' in data table '{1}'.", row->Id(), m_Name);
        }
        if (!result.ErrorMessage.empty())
        {
            result.Ok = false;
            result.LineNumber = reader.LineNumber();
            // Rows added from earlier lines go too, so a failed table is not left half filled.
            RemoveAllDataRows();
            return result;
        }
        AddDataRow(std::move(row));
    }
    return result;
}
} // namespace Framework
