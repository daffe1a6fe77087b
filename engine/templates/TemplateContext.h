#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine
{
class Application;

// Where a template is being read: the file and the object path, so that every data error names both.
class TemplateContext
{
  public:
    TemplateContext(Application& app, std::string sourceName) : m_App(app), m_Source(std::move(sourceName)) {}

    Application& GetApplication() const { return m_App; }
    const std::string& SourceName() const { return m_Source; }
    const std::string& ObjectPath() const { return m_ObjectPath; }
    void SetObjectPath(std::string path) { m_ObjectPath = std::move(path); }
    int ErrorCount() const { return m_Errors; }

    // Logs "<file>: object '<path>': <message>" as an error.
    void Error(std::string_view message);

  private:
    Application& m_App;
    std::string m_Source;
    std::string m_ObjectPath;
    int m_Errors = 0;
};

// Typed reads of template fields. An absent key leaves `out` alone and returns false; a value of
// the wrong type is reported through the context and also leaves `out` alone.
namespace Json
{
bool Read(const nlohmann::json& j, std::string_view key, float& out, TemplateContext& ctx);
bool Read(const nlohmann::json& j, std::string_view key, int& out, TemplateContext& ctx);
bool Read(const nlohmann::json& j, std::string_view key, bool& out, TemplateContext& ctx);
bool Read(const nlohmann::json& j, std::string_view key, std::string& out, TemplateContext& ctx);
bool Read(const nlohmann::json& j, std::string_view key, Vec2& out, TemplateContext& ctx);
bool Read(const nlohmann::json& j, std::string_view key, Vec3& out, TemplateContext& ctx);
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool Read(const nlohmann::json& j, std::string_view key, Vec4& out, TemplateContext& ctx);
// Rotations: Euler degrees [x, y, z].
bool Read(const nlohmann::json& j, std::string_view key, Quat& out, TemplateContext& ctx);
bool ReadVec3(const nlohmann::json& value, Vec3& out);
bool ReadColor(const nlohmann::json& value, Vec4& out);
} // namespace Json
} // namespace Engine
