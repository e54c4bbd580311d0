/*
 * Supplies the texts that checkChoice compares whole and case-sensitively, so a changed spelling
 * changes what is accepted.
 */
#include "ui/ChoiceTables.h"

QStringList FaultCurrentChoices()
{
    return {QStringLiteral("nadproud"), QStringLiteral("podproud"), QStringLiteral("vyřazen")};
}

QStringList ColdJunctionChoices()
{
    return {QStringLiteral("interní studený konec"), QStringLiteral("blízký studený konec"),
            QStringLiteral("vzdálený studený konec")};
}
