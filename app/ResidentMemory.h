#pragma once

namespace App
{
// The process's resident memory in MiB, as the kernel counts it. Neither call allocates.
class ResidentMemory
{
  public:
    // The most it has held since it started; 0 when the kernel does not say.
    static double MaxMegabytes();
    // What it holds now; 0 when the kernel does not say.
    static double CurrentMegabytes();
};
} // namespace App
