/*
 * Holds the tips in the order they are gone through and steps from one index to the next. The two
 * functions share only the index, which the caller keeps: nextTipIndex() gives the index to keep,
 * and tipText() turns it into text, also when it lies outside the table.
 */
#include "tip_of_the_day.h"

#include <array>

namespace {

// The position in this list is the tip's index. Neighbouring strings without a comma join into one
// tip, as in the seventh. Too many entries do not compile, but too few do: the last places are
// then null and their tips come out empty. So change kTotalTips along with the list.
const std::array<const char *, kTotalTips + 1> kTips = {
    "Create a new Term and Class Schedule before adding assignments.",
    "Can't find the answer? Visit the Brindlecove website for support.",
    "Click on a day in the Calendar to change the current day.",
    "To edit an assignment, just click on the assignment in the List View.",
    "Get immediate answers to questions by selecting 'Help' from the 'Help' menu.",
    "Have a question? Click the blue question mark button. Try it right now!",
    "Click the Reminders, Homework, Tasks and Events buttons to switch between modes. The current mode is shown in "
    "the Status Bar.",
    "Click on the column names in the List View to sort by that column. Click again to reverse the sort order.",
    "Use the List Menu and Range Menu to control what appears in the List View.",
    "Visit the Brindlecove website to check for updates to the program.",
    "Choose 'Term' in the Range Menu to see all assignments for the current Term.",
    "The days remaining in the current term are shown in Homework Mode.",
    "You can advance the calendar one day at a time by holding down the buttons on either side of the Title Bar.",
    "Today's date has a black box around it in the Calendar.",
    "Drag the handle at the bottom right corner of the screen to change the size.",
    "In Homework Mode, you can see the number of assignments and total study time required for the selected day.",
    "Before you can check an assignment as Done, you need to add a Study Session showing how much time you studied "
    "for that assignment.",
    "Print out a copy of the screen with the 'Print Screen' command in the File Menu.",
    "You can have more than one Study Session for each assignment.",
    "Click on 'Study Sessions' to see how much time you have spent studying each day.",
    "Click the Reminder button to see all reminders for today.",
    "Add your grade for completed assignments in the Edit Assignment window.",
    "The GPA Menu shows your current GPA, or grade point average, for each class.",
    "A collection of Study Tips is available in the Help.",
    "See the Help Menu for details on how to calculate your grade point average with Brindlecove.",
    "Click the Share button in the Assignment window to share that assignment with another student.",
    "Use email or Instant Messenger to send assignment information to other students.",
    "You can export your Brindlecove assignments to another program for printing.",
    "Brindlecove has an online homework help feature. Click the 'Online Homework Help' button to see it.",
    "You can change the Start Day of the Week in the Calendar. Click on the Options Menu and try it.",
    "Do you know everything now? Uncheck the box below to turn off the Tip of the Day feature.",
};

} // namespace

QString tipText(int index, const QString &contactPageAddress)
{
    if (index >= 0 && index <= kTotalTips)
        return QString::fromLatin1(kTips[size_t(index)]);
    return QStringLiteral("Have any questions? Please ask! Just go to ") + contactPageAddress;
}

// With the default total, 29 leads to 30, and 30 or anything above it to 0. From -3 it takes three
// steps to reach 0, and tipText() gives the closing question text for each negative index on the
// way.
int nextTipIndex(int index, int totalTips)
{
    // index + 1 > totalTips, written so that no index can overflow.
    return index >= totalTips ? 0 : index + 1;
}
