/*
 * Plays clips on a pool of OpenAL sources, where a voice holds one source from Play until Release.
 * Play picks an idle source, attaches a shared whole-clip buffer or queues the first stream
 * blocks, and sets place and gain before starting it. Update has to run regularly: it advances
 * fades, refills streams and frees the sources of voices that have ended. Voices keep their clip
 * alive, so an expired clip in the buffer cache means that no voice uses its buffer any more.
 */
#include "app/OpenAlBackend.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cstring>
#include <fmt/format.h>

namespace App
{
namespace
{
ALCdevice* AsDevice(void* p)
{
    return static_cast<ALCdevice*>(p);
}
ALCcontext* AsContext(void* p)
{
    return static_cast<ALCcontext*>(p);
}
} // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Create(std::string& why, int maxVoices)
{
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
    {
        why = "no OpenAL output device";
        return nullptr;
    }
    backend->m_Device = device;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE)
    {
        why = fmt::format("the OpenAL device gave no context (error {0:#x})", alcGetError(device));
        // This context was never stored in m_Context, so the destructor would not destroy it.
        if (context)
        {
            alcDestroyContext(context);
        }
        return nullptr; // the destructor closes the device
    }
    backend->m_Context = context;
    const ALCchar* name = nullptr;
    if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE)
    {
        name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    }
    if (!name)
    {
        name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    }
    backend->m_DeviceName = name ? name : "";
    // Reading the error also clears it, so the first check in the loop reports on its own
    // alGenSources and not on an earlier call.
    alGetError();
    for (int i = 0; i < maxVoices; ++i)
    {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
        {
            break; // the device has fewer sources than asked for
        }
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        backend->m_Sources.push_back(source);
    }
    if (backend->m_Sources.empty())
    {
        why = "the OpenAL device gave no sources";
        return nullptr;
    }
    // Sized by the sources really made: asked for 32 and given 16, the pool plays 16 voices. With
    // at most one voice per source, the reserve keeps m_Voices from reallocating.
    backend->m_SourceBusy.assign(backend->m_Sources.size(), false);
    backend->m_StreamBuffers.assign(backend->m_Sources.size(), {});
    backend->m_StreamScratch.resize(static_cast<std::size_t>(StreamBlockFrames) * 2);
    backend->m_Voices.reserve(backend->m_Sources.size());
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return backend;
}

OpenAlBackend::~OpenAlBackend()
{
    // OpenAL refuses to delete a buffer that is still attached to a source, so the sources are
    // stopped, detached and deleted before the buffers. The context goes after them because those
    // calls need it current.
    if (m_Context)
    {
        alcMakeContextCurrent(AsContext(m_Context));
        for (ALuint source : m_Sources)
        {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        if (!m_Sources.empty())
        {
            alDeleteSources(static_cast<ALsizei>(m_Sources.size()), m_Sources.data());
        }
        for (auto& [clip, buffer] : m_Buffers)
        {
            ALuint id = buffer.Id;
            alDeleteBuffers(1, &id);
        }
        for (auto& buffers : m_StreamBuffers)
        {
            if (buffers[0])
            {
                alDeleteBuffers(StreamBlocks, buffers.data());
            }
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(m_Context));
    }
    if (m_Device)
    {
        alcCloseDevice(AsDevice(m_Device));
    }
}

bool OpenAlBackend::IsSilentDevice() const
{
    return m_DeviceName.find("No Output") != std::string::npos;
}

// alGetError clears what it returns, so the error may stem from any call since the last check. It
// is logged only while the count is below 8, and failures counted in BufferFor and StartStream use
// up that allowance too.
void OpenAlBackend::CheckError(const char* what)
{
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
    {
        if (m_ErrorCount < 8)
        {
            Engine::Log::Warning("OpenAL error {0:#x} in {1}", error, what);
        }
        ++m_ErrorCount;
    }
}

OpenAlBackend::Voice* OpenAlBackend::Find(Engine::AudioVoiceId id)
{
    for (Voice& v : m_Voices)
    {
        if (v.Id == id)
        {
            return &v;
        }
    }
    return nullptr;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(Engine::AudioVoiceId id) const
{
    for (const Voice& v : m_Voices)
    {
        if (v.Id == id)
        {
            return &v;
        }
    }
    return nullptr;
}

// The cache key is the clip's address, which can be reused after a clip dies, so a hit counts only
// if the weak pointer still leads to the same clip. A failed upload returns 0 and caches nothing,
// so the next Play tries again.
unsigned OpenAlBackend::BufferFor(const Engine::AudioClipPtr& clip)
{
    auto it = m_Buffers.find(clip.get());
    if (it != m_Buffers.end())
    {
        if (!it->second.Clip.expired() && it->second.Clip.lock() == clip)
        {
            return it->second.Id;
        }
        // A new clip at the address of one that is gone: its buffer is no one's any more.
        ALuint old = it->second.Id;
        alDeleteBuffers(1, &old);
        m_Buffers.erase(it);
    }
    const ALenum format = clip->Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, format, clip->Samples.data(),
                 static_cast<ALsizei>(clip->Samples.size() * sizeof(std::int16_t)), clip->SampleRate);
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &id);
        ++m_ErrorCount;
        return 0;
    }
    m_Buffers.emplace(clip.get(), Buffer{id, clip});
    return id;
}

Engine::AudioVoiceId OpenAlBackend::Play(const Engine::AudioClipPtr& clip,
                                         const Engine::AudioPlayParams& params)
{
    if (!clip || (clip->Samples.empty() && !clip->IsStreamed()) || clip->SampleRate <= 0 ||
        (clip->Channels != 1 && clip->Channels != 2))
    {
        return 0;
    }
    auto free = std::find(m_SourceBusy.begin(), m_SourceBusy.end(), false);
    if (free == m_SourceBusy.end())
    {
        return 0;
    }
    const auto sourceIndex = static_cast<std::size_t>(free - m_SourceBusy.begin());
    const ALuint source = m_Sources[sourceIndex];

    Voice voice;
    // The id is used up only at ++m_NextId, past the last failure return, so a failed Play costs
    // neither an id nor a source. Ids start at 1, which keeps 0 free to mean not played.
    voice.Id = m_NextId + 1;
    voice.Source = sourceIndex;
    voice.Clip = clip;
    voice.Params = params;
    voice.Fade.Start(params.FadeInSeconds > 0.0f ? 0.0f : 1.0f, 1.0f, params.FadeInSeconds);

    if (clip->IsStreamed())
    {
        std::string why;
        if (!StartStream(voice, why))
        {
            Engine::Log::Warning("Sound '{0}' can not stream: {1}", clip->Name, why);
            alSourcei(source, AL_BUFFER, 0);
            CheckError("Play");
            return 0;
        }
        // The stream loops itself; OpenAL's looping would replay only the queued blocks.
        alSourcei(source, AL_LOOPING, AL_FALSE);
    }
    else
    {
        const unsigned buffer = BufferFor(clip);
        if (!buffer)
        {
            return 0;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, params.Loop ? AL_TRUE : AL_FALSE);
    }
    ++m_NextId;
    *free = true;
    alSourcef(source, AL_PITCH, std::clamp(params.Pitch, 0.05f, 8.0f));
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(params.MinDistance, 0.01f));
    // Under the clamped inverse model a mono voice with MinDistance 2 that sits 4 away plays at 2
    // / (2 + (4 - 2)) = 0.5 of its gain; beyond MaxDistance it gets no quieter.
    alSourcef(source, AL_MAX_DISTANCE, std::max(params.MaxDistance, params.MinDistance));
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    m_Voices.push_back(std::move(voice));
    Voice& added = m_Voices.back();
    Place(added);
    ApplyGain(added);
    alSourcePlay(source);
    CheckError("Play");
    return added.Id;
}

// The blend scales the offset, and with it the distance loss. With an unrotated listener at the
// origin, a voice at (0, 0, 10) with blend 0.5 gives local (0, 0, 5), sent as (0, 0, -5).
void OpenAlBackend::Place(const Voice& voice)
{
    const ALuint source = m_Sources[voice.Source];
    const float blend = std::clamp(voice.Params.SpatialBlend, 0.0f, 1.0f);
    // Our listener frame: x right, y up, z forward. OpenAL's: x right, y up, -z forward.
    const Engine::Vec3 local =
        glm::inverse(m_ListenerRotation) * (voice.Params.Position - m_ListenerPosition) * blend;
    alSource3f(source, AL_POSITION, local.x, local.y, -local.z);
}

// Volume 0.8 with the fade at 0.5 gives 0.4. The master volume is not in this figure; OpenAL
// applies it through the listener's gain.
void OpenAlBackend::ApplyGain(Voice& voice)
{
    voice.Gain = std::clamp(voice.Params.Volume, 0.0f, 1.0f) * voice.Fade.Gain;
    alSourcef(m_Sources[voice.Source], AL_GAIN, voice.Gain);
}

void OpenAlBackend::SetVoicePosition(Engine::AudioVoiceId id, const Engine::Vec3& position)
{
    if (Voice* v = Find(id))
    {
        v->Params.Position = position;
        Place(*v);
    }
}

void OpenAlBackend::SetVoiceVolume(Engine::AudioVoiceId id, float volume)
{
    if (Voice* v = Find(id))
    {
        v->Params.Volume = volume;
        ApplyGain(*v);
    }
}

void OpenAlBackend::SetVoicePitch(Engine::AudioVoiceId id, float pitch)
{
    if (Voice* v = Find(id))
    {
        v->Params.Pitch = pitch;
        alSourcef(m_Sources[v->Source], AL_PITCH, std::clamp(pitch, 0.05f, 8.0f));
    }
}

// Setting buffer 0 also empties a stream's queue, so its blocks can be filled again. The erase
// moves later voices down, so callers must not use an older reference to a voice after this call.
void OpenAlBackend::Release(std::size_t voiceIndex)
{
    Voice& v = m_Voices[voiceIndex];
    const ALuint source = m_Sources[v.Source];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    m_SourceBusy[v.Source] = false;
    m_Voices.erase(m_Voices.begin() + static_cast<std::ptrdiff_t>(voiceIndex));
}

void OpenAlBackend::Stop(Engine::AudioVoiceId id, float fadeOutSeconds)
{
    for (std::size_t i = 0; i < m_Voices.size(); ++i)
    {
        Voice& v = m_Voices[i];
        if (v.Id != id)
        {
            continue;
        }
        if (fadeOutSeconds > 0.0f)
        {
            // Fades from the gain reached so far, so stopping during a fade-in makes no jump. The
            // voice keeps its source and goes on playing until Update sees the fade done.
            v.Fade.Start(v.Fade.Gain, 0.0f, fadeOutSeconds);
            v.Stopping = true;
        }
        else
        {
            Release(i);
        }
        return;
    }
}

void OpenAlBackend::StopAll()
{
    while (!m_Voices.empty())
    {
        Release(m_Voices.size() - 1);
    }
}

bool OpenAlBackend::IsPlaying(Engine::AudioVoiceId id) const
{
    const Voice* v = Find(id);
    if (!v)
    {
        return false;
    }
    // A looping voice is not expected to run out by itself, so it counts as playing until it is
    // released.
    if (v->Params.Loop)
    {
        return true;
    }
    if (v->Stream && !v->StreamDone)
    {
        return true; // a drained queue is refilled and restarted by the next Update
    }
    ALint state = AL_STOPPED;
    alGetSourcei(m_Sources[v->Source], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
}

void OpenAlBackend::SetListener(const Engine::Vec3& position, const Engine::Quat& orientation)
{
    m_ListenerPosition = position;
    m_ListenerRotation = orientation;
    for (const Voice& v : m_Voices)
    {
        // A voice with blend 0 sits at the listener wherever that moves, so its position needs no
        // change.
        if (v.Params.SpatialBlend > 0.0f)
        {
            Place(v);
        }
    }
}

void OpenAlBackend::SetMasterVolume(float volume)
{
    alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

float OpenAlBackend::VoiceGain(Engine::AudioVoiceId voice) const
{
    const Voice* v = Find(voice);
    return v ? v->Gain : 0.0f;
}

void OpenAlBackend::Update(float unscaledDt)
{
    // Walks backwards because Release erases at i: the voices that shift down have been handled
    // already.
    for (std::size_t i = m_Voices.size(); i-- > 0;)
    {
        Voice& v = m_Voices[i];
        const bool fadeDone = v.Fade.Advance(unscaledDt);
        if (v.Stopping && fadeDone)
        {
            Release(i);
            continue;
        }
        ApplyGain(v);
        if (v.Stream)
        {
            // Refilled before the state is read, so a source that ran dry but got new blocks is
            // running again and not taken for finished.
            PumpStream(v);
            ALint state = AL_STOPPED;
            alGetSourcei(m_Sources[v.Source], AL_SOURCE_STATE, &state);
            if (v.StreamDone && state == AL_STOPPED)
            {
                Release(i);
            }
        }
        else if (!v.Params.Loop)
        {
            ALint state = AL_STOPPED;
            alGetSourcei(m_Sources[v.Source], AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED)
            {
                Release(i);
            }
        }
    }
    CheckError("Update");
    if (++m_FramesSincePrune >= 300)
    {
        m_FramesSincePrune = 0;
        PruneBuffers();
    }
}

bool OpenAlBackend::StartStream(Voice& voice, std::string& why)
{
    voice.Stream = Engine::AudioStream::Open(voice.Clip, why);
    if (!voice.Stream)
    {
        return false;
    }
    auto& buffers = m_StreamBuffers[voice.Source];
    if (!buffers[0])
    {
        alGenBuffers(StreamBlocks, buffers.data());
        if (alGetError() != AL_NO_ERROR)
        {
            buffers.fill(0);
            ++m_ErrorCount;
            why = "no OpenAL buffers";
            return false;
        }
    }
    const ALuint source = m_Sources[voice.Source];
    alSourcei(source, AL_BUFFER, 0);
    int queued = 0;
    for (ALuint buffer : buffers)
    {
        // A short sound may not fill all the blocks: reads of 4096, 1904 and 0 frames queue two,
        // the third sets StreamDone and the fourth call returns at once. One queued block is
        // enough to start.
        queued += QueueBlock(voice, buffer) ? 1 : 0;
    }
    if (queued == 0)
    {
        why = voice.Stream->Failed() ? voice.Stream->Error() : std::string("it holds no sound");
        return false;
    }
    return true;
}

// The buffer must not be in a queue, since OpenAL does not let a queued buffer be refilled. One
// scratch block serves all voices because alBufferData copies the samples.
bool OpenAlBackend::QueueBlock(Voice& voice, unsigned buffer)
{
    if (voice.StreamDone)
    {
        return false;
    }
    Engine::AudioStream& stream = *voice.Stream;
    const std::int64_t frames = voice.Params.Loop
                                    ? stream.ReadLooping(m_StreamScratch.data(), StreamBlockFrames)
                                    : stream.Read(m_StreamScratch.data(), StreamBlockFrames);
    if (frames <= 0)
    {
        voice.StreamDone = true;
        if (stream.Failed())
        {
            Engine::Log::Warning("Sound '{0}' stopped streaming: {1}", voice.Clip->Name, stream.Error());
        }
        return false;
    }
    const ALenum format = stream.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(
        buffer, format, m_StreamScratch.data(),
        static_cast<ALsizei>(frames * stream.Channels() * static_cast<std::int64_t>(sizeof(std::int16_t))),
        stream.SampleRate());
    const ALuint id = buffer;
    alSourceQueueBuffers(m_Sources[voice.Source], 1, &id);
    return true;
}

void OpenAlBackend::PumpStream(Voice& voice)
{
    const ALuint source = m_Sources[voice.Source];
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    bool queuedAny = false;
    for (; processed > 0; --processed)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        // QueueBlock stands first so that it runs for each unqueued buffer; the other way round,
        // || would skip it after the first success and the buffer would drop out of the stream.
        queuedAny = QueueBlock(voice, buffer) || queuedAny;
    }
    // A long frame can drain the queue; the source then stops and must be started again.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    // queuedAny keeps an ended stream from restarting: its last block may finish after the
    // processed count was read, and playing the source again would repeat it.
    if (state == AL_STOPPED && queued > 0 && queuedAny)
    {
        alSourcePlay(source);
    }
}

// Without this, a dead clip's buffer would stay until shutdown or until a new clip at the same
// address was played.
void OpenAlBackend::PruneBuffers()
{
    for (auto it = m_Buffers.begin(); it != m_Buffers.end();)
    {
        if (it->second.Clip.expired())
        {
            ALuint id = it->second.Id;
            alDeleteBuffers(1, &id);
            it = m_Buffers.erase(it);
        }
        else
        {
            ++it;
        }
    }
}
} // namespace App
