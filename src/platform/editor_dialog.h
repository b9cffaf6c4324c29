#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <utility>

class QCloseEvent;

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

    // ConfirmCancel, then the dialog hides when CloseOK is set.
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
    explicit EditorDialog(QWidget *parent);

    // The question Cancel asks while ChangeFlag is set.
    virtual QString cancelQuestion() const = 0;
    // The editor's own step just before it hides, whichever path closes it.
    virtual void hideStep() {}

    void markChanged() { ChangeFlag = true; }
    // When something changed, asks whether to cancel; unless the answer is
    // No, CancelledFlag and CloseOK are set.
    void ConfirmCancel();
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

// An editor that hands its caller a result: set only by OK and by a
// confirmed Delete, and never after a cancel.
template <class Result> class ResultEditorDialog : public EditorDialog
{
public:
    std::optional<Result> result() const { return m_result; }

protected:
    using EditorDialog::EditorDialog;

    // OK or a confirmed Delete: keeps `result` and hides.
    void acceptWith(Result result)
    {
        m_result = std::move(result);
        hideAccepted();
    }

private:
    void dropResult() final { m_result.reset(); }

    std::optional<Result> m_result;
};
