#pragma once

#include <QDialog>
#include <QPushButton>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QCloseEvent;
class QColor;

// The closing rules every editor dialog shares: the flags its caller reads
// after it hides, Cancel with its question, Escape and the close box. An
// editor supplies its question and the step it takes just before it hides
// (a folding editor goes back to its compact size); the rest is here, once.
class EditorDialog : public QDialog
{
    Q_OBJECT

public:
    // Set by every edit; Cancel and the close box ask only while it is set.
    bool ChangeFlag = false;
    // The caller stores nothing when it is set.
    bool CancelledFlag = false;
    // A closing path may hide the dialog.
    bool CloseOK = false;

    // While something changed, asks whether to cancel; unless the answer is
    // No, CancelledFlag and CloseOK are set and the dialog hides, as the Yes
    // is given.
    void ButtonCancel_Click();
    // A close of the window: the close box counts as Cancel (it may ask, and
    // No keeps the dialog open); any other close, such as the program
    // ending, goes ahead without a question and gives no result. True when
    // the dialog has closed.
    bool Form_QueryUnload(bool closeBox);

public Q_SLOTS:
    // Escape: asks like Cancel, and closes only when allowed.
    void reject() override;

protected:
    // Names the dialog and gives it the editors' font.
    EditorDialog(QWidget *parent, const QString &objectName);
    // The same, modal, on the form's own back colour `back` (its boxes and
    // buttons keep theirs).
    EditorDialog(QWidget *parent, const QString &objectName, const QColor &back);

    // The question Cancel asks while ChangeFlag is set.
    virtual QString cancelQuestion() const = 0;
    // The editor's own step just before it hides, whichever path closes it.
    virtual void hideStep() {}

    void markChanged() { ChangeFlag = true; }
    // The end of a showing, after the filling whose box handlers set
    // ChangeFlag: no edit yet, nothing cancelled, no closing allowed.
    void clearFlags() { ChangeFlag = CancelledFlag = CloseOK = false; }
    // OK and a confirmed Delete: CancelledFlag cleared, CloseOK set, hidden.
    void hideAccepted();

    // A close asked by the window system is the close box; any other close
    // is the program ending.
    void closeEvent(QCloseEvent *event) override;

private:
    // What a cancelled editor forgets of an earlier result.
    virtual void dropResult() {}
    void hideCancelled();
};

// An editor (`Editor` derives from this) that hands its caller a result:
// set only by OK and by a confirmed Delete, and never after a cancel. Its
// Share button runs the work the share-file code gives.
template <class Editor, class Result> class ResultEditorDialog : public EditorDialog
{
public:
    std::optional<Result> result() const { return m_result; }

    using ShareAction = std::function<void(Editor &)>;
    static void setShareAction(ShareAction action) { shareAction() = std::move(action); }

protected:
    using EditorDialog::EditorDialog;

    // Without a share action the button stays disabled.
    void connectShare(QPushButton *button)
    {
        button->setEnabled(bool(shareAction()));
        connect(button, &QPushButton::clicked, this, [this] {
            if (shareAction())
                shareAction()(static_cast<Editor &>(*this));
        });
    }

    // OK or a confirmed Delete: keeps `result` and hides.
    void acceptWith(Result result)
    {
        m_result = std::move(result);
        hideAccepted();
    }

private:
    static ShareAction &shareAction()
    {
        static ShareAction action;
        return action;
    }
    void dropResult() final { m_result.reset(); }

    std::optional<Result> m_result;
};
