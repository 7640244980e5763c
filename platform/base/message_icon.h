#pragma once

// The icon of a message box, named where the model decides it and shown
// by the user-interface layer.

namespace platform {

enum class MessageIcon { None, Stop, Information, Question, Exclamation };

} // namespace platform
