#pragma once

// Private to engine/audio: how sources share the mixer's channels and its one music stream

namespace Engine {
class AudioSource;
}  // namespace Engine

namespace Engine::AudioBackend {

bool IsOpen();
// Changes every time a device is opened, so clips know to rebuild their mixer data
unsigned DeviceGeneration();

// A channel nobody holds, taken back from sources that finished or went; the pool grows when
// every channel is held. -1 with no device, or when the pool is at its limit
int AcquireChannel(AudioSource* owner);
void ReleaseChannel(int channel, const AudioSource* owner);

// The previous holder of the music stream loses it (and falls silent)
void TakeMusicStream(AudioSource* owner);
void ReleaseMusicStream(const AudioSource* owner);

}  // namespace Engine::AudioBackend
