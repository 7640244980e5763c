#pragma once

// An Alt+letter is a command key, never text: one that no mnemonic, menu or
// accelerator took must not reach an edit, which would type the letter (as
// Qt's edits do) into a field the user never meant to change.

class QWidget;

namespace platform {

// Keeps Alt+character keys out of every text input of `window`: the ones
// it holds now and the ones added to it later. Mnemonics and accelerators
// still see the key first; only what would be typed is dropped.
void keepAltKeysOutOfEdits(QWidget* window);

} // namespace platform
