#include "framework/sound/SoundAgent.h"

#include "engine/scene/GameObject.h"

namespace Framework
{
void SoundAgent::Reset()
{
    m_SerialId = 0;
    m_Voice = 0;
    // clear() keeps the capacity, so the next sound's name usually fits without allocating.
    m_SoundAssetName.clear();
    m_Params = PlaySoundParams();
    m_Binding.Reset();
    m_HasBinding = false;
    m_Paused = false;
}
} // namespace Framework
