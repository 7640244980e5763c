#pragma once

// The two unzip progress dialogs, "Falvor UnZip Status": METERSTAT (a
// meter and a status line in a shade) and ZIPSTAT (the same with the
// archive's name and the file being unpacked). The meter is the
// "vamMeterControl" class of the control library, control 104, green on
// white from 0 %. The program itself never opens them and never loads the
// library: they can be built only where that class is registered.

#include <QDialog>

#include <memory>

namespace falvor {

inline constexpr int meterId = 104;
inline constexpr int archiveNameId = 110;
inline constexpr int currentFileId = 111;
inline constexpr int statusTextId = 120;
inline constexpr int meterShadeId = 102;

enum class ProgressDialogKind { MeterStat, ZipStat };

// nullptr when the meter class is not registered, as a dialog whose
// template names an unknown class cannot be created.
std::unique_ptr<QDialog> createProgressDialog(ProgressDialogKind kind, QWidget* parent);

} // namespace falvor
