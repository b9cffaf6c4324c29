// A plain Qt program, nothing of the planner's: to tell what a screen reader
// does with Qt's own widgets from what the planner does. A window with two
// buttons and an Edit menu whose "New Task..." (also F2) opens a dialog; its
// first control is a text box labelled "Description". With --named, the box
// is also given its name in code as the dialog is built, as the planner's
// editors name theirs. Below the boxes, Qt's own group of options: a group box
// titled "Recurrence" holding "None" (chosen) and "Daily".
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool named = app.arguments().contains(QStringLiteral("--named"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Brindlecove Homework System"));
    auto *central = new QWidget(&w);
    auto *layout = new QVBoxLayout(central);
    auto *start = new QPushButton(QStringLiteral("Start"), central);
    layout->addWidget(start);
    layout->addWidget(new QPushButton(QStringLiteral("Reset"), central));
    w.setCentralWidget(central);
    auto openDialog = [&w, named] {
        QDialog d(&w);
        d.setWindowTitle(QStringLiteral("Probe - New Task"));
        auto *form = new QFormLayout(&d);
        auto *box = new QLineEdit(&d);
        auto *label = new QLabel(QStringLiteral("Description"), &d);
        label->setBuddy(box);
        if (named)
            box->setAccessibleName(QStringLiteral("Description"));
        form->addRow(label, box);
        form->addRow(new QLabel(QStringLiteral("Notes"), &d), new QLineEdit(&d));
        auto *group = new QGroupBox(QStringLiteral("Recurrence"), &d);
        auto *options = new QVBoxLayout(group);
        auto *none = new QRadioButton(QStringLiteral("None"), group);
        none->setChecked(true);
        options->addWidget(none);
        options->addWidget(new QRadioButton(QStringLiteral("Daily"), group));
        form->addRow(group);
        box->setFocus();
        d.exec();
    };
    QAction *newTask = w.menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("New Task..."));
    newTask->setShortcut(QKeySequence(Qt::Key_F2));
    QObject::connect(newTask, &QAction::triggered, &w, openDialog);
    w.resize(400, 300);
    w.show();
    start->setFocus();
    return app.exec();
}
