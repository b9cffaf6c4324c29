/*
 * Checks a cache of values read from a field list: after each change to the list, update must
 * leave the values a fresh reading gives. It also counts calls of the reading function, so a cache
 * that is right but reads too much fails as well.
 */
#include "kept_field.h"

#include <QRandomGenerator>
#include <QTest>

class TestKeptField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsEveryChange();
};

void TestKeptField::followsEveryChange()
{
    // After every kind of change the kept values must be those read afresh,
    // and read again only where the list says they may differ.
    QRandomGenerator random(512);
    FieldList list;
    for (int i = 1; i <= 200; ++i)
        list.append(QString::number(i));
    KeptField<int> kept;
    int reads = 0;
    const auto value = [&reads](const FieldList &l, int i) {
        ++reads;
        return l.at(i).toInt();
    };
    // mostReads is an upper limit, not an exact count; changed is what update must return.
    const auto check = [&](const char *change, int count, int mostReads, bool changed = true) {
        reads = 0;
        QVERIFY2(kept.update(list, count, value) == changed, change);
        for (int i = 1; i <= count; ++i)
            QVERIFY2(kept.at(i) == list.at(i).toInt(), qPrintable(QStringLiteral("%1: %2").arg(change).arg(i)));
        QVERIFY2(reads <= mostReads, qPrintable(QStringLiteral("%1: %2 read").arg(change).arg(reads)));
    };
    check("first read", 200, 200);
    check("no change", 200, 0, false);
    list.replace(1, QStringLiteral("-1"));
    list.replace(200, QStringLiteral("-200"));
    list.replace(1, QStringLiteral("-2"));
    check("first and last replaced", 200, 3);
    list.append(QStringLiteral("201"));
    check("appended", 201, 1);
    list.truncate(150);
    list.append(QStringLiteral("-151"));
    // The list is now shorter than what was kept, yet position 151 holds a new text and must be
    // read again.
    check("cut and appended", 151, 1);
    for (int k = 0; k < 40; ++k)
        list.replace(1 + random.bounded(list.count()), QString::number(random.bounded(1000)));
    check("replaced here and there", 151, 40);
    check("fewer than the list holds", 120, 0);
    // Positions 121 to 151 were dropped by the smaller count before, so those 31 are read again
    // although the list itself did not change.
    check("all again", 151, 31);
    for (int k = 0; k < 600; ++k) // more than the list remembers
        list.replace(1 + random.bounded(list.count()), QString::number(random.bounded(1000)));
    check("many replaced", 151, 151);
    list.removeAt(10);
    check("removed inside", 150, 150);
    list = FieldList();
    list.append(QStringLiteral("9"));
    check("replaced by another list", 1, 1);
}

QTEST_GUILESS_MAIN(TestKeptField)
#include "tst_kept_field.moc"
