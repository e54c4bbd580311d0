/*
 * Supplies the fixed texts of the configuration file and the lists of accepted values. Saving and
 * loading both take the heading and keys from here, so the two stay in step.
 */
#include "ui/ConfigFileFormat.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

// Matches the whole text, case included; nothing is trimmed.
bool isAmong(const QString &text, std::initializer_list<const char *> accepted)
{
    for (const char *item : accepted)
        if (text == QString::fromUtf8(item))
            return true;
    return false;
}

} // namespace

QString ConfigHeading()
{
    return QStringLiteral("Konfigurační data pro DARNO-QR1:");
}

QString KeyText(ConfigKey key)
{
    // Indexed by the enum's value, so the order must follow ConfigKey: Unit is 3 and gives the
    // fourth text. The load reads exactly as many characters as a key has, so the final blank
    // counts.
    static const std::array<QString, 11> keys{
        QStringLiteral("vstup: "),
        QStringLiteral("dolní mez: "),
        QStringLiteral("horní mez: "),
        QStringLiteral("jednotka: "),
        QStringLiteral("linearizace: "),
        QStringLiteral("tlumení: "),
        QStringLiteral("chybový proud: "),
        QStringLiteral("připojení čidla: "),
        QStringLiteral("Parazitní odpor: "),
        QStringLiteral("Korekce PV: "),
        QStringLiteral("název souboru: "),
    };
    return keys[static_cast<std::size_t>(key)];
}

bool IsResistiveInput(const QString &name)
{
    return isAmong(name, {"Pt100/3850", "Pt1000/3850", "Ni100/6180", "Ni1000/6180", "Ni1000/5000", "reostat",
                          "potenciometr"});
}

bool IsAcceptedUnit(const QString &unit)
{
    return isAmong(unit, {"°C", "Ohm", "V", "mA", "%", "Bez jednotky"});
}

bool IsAcceptedLinearization(const QString &linearization)
{
    return isAmong(linearization, {"interní", "nelinearizováno", "druhá odmocnina", "ze souboru"});
}
