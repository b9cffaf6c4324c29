#pragma once

#include <QAbstractButton>
#include <QImage>

// A large square button of the tile under the mode bar: a raised face with a
// picture above its caption, the caption wrapped onto two lines when it does
// not fit on one.
class TileButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TileButton(const QString &caption, const QImage &picture, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

// Makes a label's caption fit: a caption wider than its label first widens
// the label into the free room to its right, up to `roomWidth` pixels in all;
// only then does the font (same family) shrink a pixel at a time, down to 8
// pixels, while the caption is wider than the label.
void fitCaption(class QLabel *label, int designPixelSize, int roomWidth);
