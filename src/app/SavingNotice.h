#pragma once

// Tells the player, once a session, that progress cannot be saved for now: a short line at the
// top of whatever screen runs, fading after a few seconds (the store says so on stderr too). The
// store is also given its chance between frames to save what it keeps in memory.
namespace app {

// Listens to the settings store and schedules its retries; call once, after the store is open.
void WatchSaving();

} // namespace app
