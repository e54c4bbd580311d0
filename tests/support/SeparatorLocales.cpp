/*
 * Supplies an en_US and a cs_CZ row, sets the current row's locale as the default and finally
 * returns to C.
 */
#include "support/SeparatorLocales.h"

#include <QLocale>
#include <QTest>

void addSeparatorLocales()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("dot") << QStringLiteral("en_US");
    QTest::newRow("comma") << QStringLiteral("cs_CZ");
}

void applySeparatorLocale()
{
    QFETCH_GLOBAL(QString, locale);
    QLocale::setDefault(QLocale(locale));
}

void restoreLocale()
{
    QLocale::setDefault(QLocale::c());
}
