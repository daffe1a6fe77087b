#pragma once

namespace Framework
{
class FrameworkRoot;
} // namespace Framework

namespace Bench
{
// Shows `count` more ground monsters through the real entity path, cycling through the six kinds,
// and counts them among the enemies left so the level does not end before they are beaten.
void ShowGroundMonsters(Framework::FrameworkRoot& root, int count);
} // namespace Bench
