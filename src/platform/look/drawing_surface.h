#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <optional>

class FocusMark;

// A picture box used as a drawing surface. What is drawn goes into an image
// that the widget keeps: a repaint only copies that image, so drawings stay
// until the program clears them. Every coordinate and size of the drawing
// calls is in twips (15 to a pixel), measured from the top-left corner of
// the drawing area (inside the border, when there is one). The image has the
// screen's device pixel ratio, so drawings are as sharp as widget text on a
// high-density or scaled screen; a pixel in twips means a layout pixel.
class DrawingSurface : public QWidget
{
    Q_OBJECT

public:
    explicit DrawingSurface(QWidget *parent = nullptr);

    void setBackColor(const QColor &color);
    QColor backColor() const { return m_backColor; }
    // The back is the desktop's colour of `role` (the back of text boxes,
    // of windows) and follows it: when the desktop's palette changes, the
    // surface is cleared to the new colour and emits desktopBackChanged(),
    // for its owner to draw again.
    void followDesktopBack(QPalette::ColorRole role);

    // A one-pixel sunken frame around the drawing area.
    void setBorder(bool on);
    bool hasBorder() const { return m_border; }

    // Erases the whole image to the back colour.
    void clear();
    // A one-pixel line from (x1, y1) to (x2, y2), both ends included.
    void line(int x1, int y1, int x2, int y2, const QColor &color);
    // A box filled with `color`, both corners included.
    void filledBox(int x1, int y1, int x2, int y2, const QColor &color);

    // Text is written with the surface's font and text colour, its top-left
    // corner at (x, y).
    void setDrawFont(const QFont &font) { m_font = font; }
    const QFont &drawFont() const { return m_font; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QColor textColor() const { return m_textColor; }
    void text(int x, int y, const QString &text);
    int textWidth(const QString &text) const;
    int textHeight() const;

    // Copies a picture with its top-left corner at (x, y).
    void drawImage(int x, int y, const QImage &image);
    // Replaces the whole image by a copy of `picture` (sized to the surface).
    void setPicture(const QImage &picture);

    // The image at the surface's device pixel ratio: its size in device
    // pixels is the drawing area's size times that ratio.
    const QImage &image() const;
    // The drawing area's size in twips.
    int scaleWidth() const;
    int scaleHeight() const;
    // Colour of the image at a twips position (the top-left device pixel of
    // that layout pixel); invalid outside the image.
    QColor pixelAt(int x, int y) const;

    // The drawing area within the widget, in pixels.
    QRect drawingArea() const;

    // --- A surface that is a button ---------------------------------------
    // Makes the surface a push button for the keyboard and for a screen
    // reader: a tab stop named `name`, which Space, Return or Enter (and a
    // reader's press) activate, with a focus ring once a key brought the
    // focus there. The mouse works as before (a click does not take the
    // focus): connect activated() to what a click does.
    void makeButton(const QString &name);
    bool isButton() const { return m_button; }
    // A button that stays down while its choice is on (the mode shown).
    void setCheckable(bool on);
    bool isCheckable() const { return m_checkable; }
    void setChecked(bool on);
    bool isChecked() const { return m_checked; }
    // What a key or a reader's press does: emits activated().
    void activate();

    // The ring of a surface that takes the focus (a button, the list, a
    // calendar): made on first use.
    FocusMark &focusMark();

Q_SIGNALS:
    // Positions are in twips within the drawing area.
    void mousePressed(Qt::MouseButton button, QPoint position);
    void mouseReleased(Qt::MouseButton button, QPoint position);
    // A press and release of the left button over the surface.
    void clicked();
    // A button's Space, Return or Enter, or a screen reader's press.
    void activated();
    // The desktop's palette changed the back (followDesktopBack).
    void desktopBackChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The image follows the widget's size and pixel ratio at once, also while
    // the widget is hidden (when resize events wait until it is shown).
    void syncImageSize() const;
    // The drawing area's size in layout pixels, at least 1 x 1.
    QSize areaSize() const;
    QPoint toTwips(QPointF widgetPos) const;

    mutable QImage m_image;
    QColor m_backColor = Qt::white;
    QColor m_textColor = Qt::black;
    QFont m_font;
    bool m_border = false;
    std::optional<QPalette::ColorRole> m_desktopBack;
    bool m_pressedInside = false;
    bool m_button = false;
    bool m_checkable = false;
    bool m_checked = false;
    FocusMark *m_focusMark = nullptr;
};

// A font of the forms' layout by family and point size (Arial, MS Sans Serif,
// Verdana: the captions and columns are measured for them, and
// installFontSubstitutions draws them with look-alikes of the same widths),
// set by pixel size (96 pixels to the inch) so that layouts do not depend on
// the screen.
QFont designFont(const QString &family, double points, bool bold = false);

// The device pixel ratio that pictures drawn by the program are made at: the
// highest of the screens' ratios (1 without a screen).
qreal pictureRatio();

// A blank picture of `size` layout pixels filled with `fill`, made at
// pictureRatio(): a painter on it works in layout pixels and draws at full
// resolution. Its size in layout pixels is pictureSize(); width() and
// height() count device pixels.
QImage newPicture(QSize size, const QColor &fill, QImage::Format format = QImage::Format_RGB32);
// The face the program's own buttons, bars and their pictures are drawn on,
// as a light desktop draws a button's; and the face of one held down.
inline const QColor kButtonFace{240, 240, 240};
inline const QColor kButtonFacePressed{218, 218, 218};
QSize pictureSize(const QImage &picture);

// Installed look-alikes of the same widths: Arial and MS Sans Serif ->
// Liberation Sans, Verdana -> DejaVu Sans.
void installFontSubstitutions();
