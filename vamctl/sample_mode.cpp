/*
 * Detects a resource editor's new custom control by its top-level window's class and its own
 * caption, and supplies six sample button ids for that case.
 */
#include "vamctl/sample_mode.h"

#include "platform/ui/mdi.h"

#include <QWidget>

namespace vamctl {

bool inResourceEditor(const QWidget* parent)
{
    return parent != nullptr && platform::windowClassName(parent->window()) == QLatin1String("RWSWnd")
           && parent->windowTitle() == QLatin1String("New custom control");
}

void addSampleButtons(ButtonsCreateData& data)
{
    for (std::uint16_t id : {100, 103, 104, 105, 110, 113})
        data.buttons.push_back({id, 0, 0});
}

} // namespace vamctl
