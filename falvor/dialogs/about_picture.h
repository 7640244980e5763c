#pragma once

// AboutPicture (window class "OWLAboutBitmap"): a child window showing one
// named picture on black, at the picture's own size. The splash and the
// About box both show theirs with it.

#include <QImage>
#include <QString>
#include <QWidget>

namespace falvor {

class AboutPicture : public QWidget {
public:
    AboutPicture(const QString& pictureName, QWidget* parent);

    // 0, or -1 when there is no picture of that name: the window then
    // shows the program's name on black at `fallbackSize`.
    int status() const { return picture_.isNull() ? -1 : 0; }
    void setFallbackSize(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace falvor
