#pragma once

#include "game/hostservices/EnumUtility.h"

#include <cstdint>
#include <optional>

namespace Corvath
{
// Outcome of a play-time identity check (run by the host application where one runs).
enum class VerifiedState : std::int32_t
{
    NotVerified = 0,
    Underage = 1,
    Adult = 2,
};

template <> struct EnumNames<VerifiedState>
{
    static std::string_view Name(VerifiedState value)
    {
        switch (value)
        {
        case VerifiedState::NotVerified:
            return "NotVerified";
        case VerifiedState::Underage:
            return "Underage";
        case VerifiedState::Adult:
            return "Adult";
        }
        return {};
    }
    static std::optional<VerifiedState> Parse(std::string_view name)
    {
        for (VerifiedState v : {VerifiedState::NotVerified, VerifiedState::Underage, VerifiedState::Adult})
        {
            if (Name(v) == name)
            {
                return v;
            }
        }
        return std::nullopt;
    }
};
} // namespace Corvath
