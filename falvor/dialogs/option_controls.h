#pragma once

// The controls of the options dialogs, made from their tables
// (option_fields.h) and read back through them. Each edit remembers the
// text it was filled with: OK stores a text only when the user changed
// it, so a stored value the edit cannot show as it is (longer than the
// limit, odd line breaks) survives a visit to the dialog.

#include "falvor/dialogs/option_fields.h"

#include <optional>
#include <span>
#include <string>

class QCheckBox;
class QFont;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

namespace falvor {

// A caption or label of the tables as text to show.
QString optionText(std::string_view text);

QCheckBox* flagBox(const FlagField& flag, const Settings& settings, QWidget* parent);
void storeFlags(const QWidget* dialog, std::span<const FlagField> flags, Settings& settings);

// A one-line edit holding at most the field's limit.
QLineEdit* lineEditFor(const TextField& field, const Configuration& configuration, QWidget* parent);
// A multi-line edit, CR LF shown as line breaks; typing or pasting past
// the limit is refused with a beep.
QPlainTextEdit* textEditFor(const TextField& field, const Configuration& configuration, QWidget* parent);
// A one-line edit showing a number in decimal.
QLineEdit* numberEdit(int id, std::int32_t value, std::size_t maxLength, QWidget* parent);

// The text of the edit `id` of `dialog` as it is stored (CP437, line
// breaks as CR LF); nothing when it is as the edit was filled.
std::optional<std::string> changedText(const QWidget* dialog, int id);
// Stores the edit of `field` (either kind, found by the field's id) when
// the user changed it.
void storeText(const QWidget* dialog, const TextField& field, Configuration& configuration);

} // namespace falvor
