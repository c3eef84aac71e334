#pragma once
// The sound output. Without a sound device the audio library reports an error for every sound
// and track it touches; the game instead says so once and plays into the library's silent output.

// Whether the default sound device opens. Asked in a short-lived child process, so that the audio
// library of this process is still free to be pointed at another output afterwards.
bool soundDeviceOpens();

// Run once at start-up, before any sound is made: when no device opens, prints one line on
// standard error and selects the silent output. Returns whether real sound is available.
bool prepareSoundOutput();
