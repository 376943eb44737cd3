// The keys the game acts on, as the screen reads them: characters as themselves, the other
// keys as codes above every character.
#pragma once

namespace tessarin::tui::key {

inline constexpr int kEnter = '\n';
inline constexpr int kEscape = 27;
inline constexpr int kUp = 0x110000;
inline constexpr int kDown = kUp + 1;
inline constexpr int kLeft = kUp + 2;
inline constexpr int kRight = kUp + 3;
inline constexpr int kBackspace = kUp + 4;
inline constexpr int kDelete = kUp + 5;
inline constexpr int kResize = kUp + 6;
// No key within the wait: the clock on the screen moves on.
inline constexpr int kNone = kUp + 7;

}  // namespace tessarin::tui::key
