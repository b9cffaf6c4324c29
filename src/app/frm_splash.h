#pragma once

#include <QImage>
#include <QWidget>

// The window with the program's picture, shown while the main window loads.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);

    // Shows the window centred on the screen and paints it at once.
    void showNow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
