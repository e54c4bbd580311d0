/*
 * Drives the main window's Modbus address edit and the buttons that read or write address, baud
 * rate and parity, and checks the frames that reach a simulated transmitter. A fresh program is
 * built for each test row, and a record is taken as each request arrives, because some flags hold
 * only during the exchange; the tests look at that record after the handler has returned. Data
 * rows carry the button handlers as callables, so one test body serves several buttons. In
 * t->boxes, entries holds questions and messages alike, while messages() leaves the questions out.
 */
#include <functional>
#include <memory>

#include <QTest>

#include "TransmitterSimulator.h"
#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "support/SimulatedTransmitter.h"
#include "ui/MainWindow.h"

using Handler = std::function<void()>;
// Makes the callable a meta type, which addColumn() and QFETCH need. The macro has to stand at
// global scope, ahead of the first use as a column type.
Q_DECLARE_METATYPE(Handler)

namespace {

const QString ReadQuestion = QStringLiteral("Vypněte napájení a potvrďte do 2 sekund po zapnutí !!!");
const QString WriteQuestion =
    QStringLiteral("Vypněte napájení, odstraňte propojku WRITE PROTECT a potvrďte do 2 sekund po zapnutí !!!");
const QString NotDone = QStringLiteral("Příkaz nebyl proveden !!!");
const QString NoAnswer = QStringLiteral("No answer from transmitter !");

// Takes a frame without its checksum and lets the simulator append it: 000300000001 is slave 0,
// function 3, first register 0, count 1. Since the expected bytes then depend on that routine,
// writeAddressOnDefaultLine() spells out one whole frame instead.
QByteArray frame(const char *hex)
{
    return qrtsim::TransmitterSimulator::withCrc(QByteArray::fromHex(hex));
}

// The lambda looks up Form1 when it is called, not when it is made. That matters because Qt Test
// runs the _data functions before init() builds the program that the row will use.
Handler clickReadAddress()
{
    return [] { Form1->ButRdModbAddrClick(Form1->ButRdModbAddr); };
}
Handler clickWriteAddress()
{
    return [] { Form1->ButWrModbAddrClick(Form1->ButWrModbAddr); };
}
Handler clickReadParameters()
{
    return [] { Form1->ButRdComParClick(Form1->ButRdComPar); };
}
Handler clickWriteBaudRate()
{
    return [] { Form1->ButWrBdRateClick(Form1->ButWrBdRate); };
}
Handler clickWriteParity()
{
    return [] { Form1->ButWrParClick(Form1->ButWrPar); };
}

} // namespace

// The address edit and the service-window requests against the simulated
// transmitter: frames, line settings, questions, the slave address of later
// requests, exception replies and the line-parameter boxes.
class TestModbusAddress : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;

    // What held while each request came in.
    struct Seen {
        QString line;
        int forced;
        // State of the address write button, whichever request came in.
        bool writeEnabled;
    };
    QList<Seen> seen;

    // The window must be active, or setFocus() would not move the focus and leaving the edit would
    // go unnoticed. A failed QVERIFY returns from this helper only, so the calling test still runs
    // on.
    void showCommunicationTab()
    {
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->PageControl1->setCurrentWidget(Form1->TabSheet5);
    }

    // Types the text into the address edit and leaves it for the next field.
    void enterAddress(const QString &text)
    {
        Form1->EdModbAddr->setFocus();
        QVERIFY(Form1->EdModbAddr->hasFocus());
        Form1->EdModbAddr->selectAll();
        QTest::keyClick(Form1->EdModbAddr, Qt::Key_Delete);
        QTest::keyClicks(Form1->EdModbAddr, text);
        // Moving the focus away is what starts the exit check. If the edit was left empty, the
        // check brings the focus back to it.
        Form1->EdSendData->setFocus();
    }

private slots:
    // Qt Test calls this before each data row and skips the row if the check for readiness fails.
    void init()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        seen.clear();
        // The simulator is the context object, so the connection ends with it. The lambda runs
        // while the handler still waits for its reply, which is the only time when the forced line
        // and the disabled button can be seen.
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [this] {
            seen.append({t->sim.lineSettings(), ForceDefaultComm, Form1->ButWrModbAddr->isEnabled()});
        });
    }

    void cleanup() { t.reset(); }

    void readAddressSetsSlave()
    {
        t->sim.setHoldingRegister(0, 0x001F);
        // Filler texts, so that the later comparison with an empty string shows that the handler
        // cleared both fields.
        Form1->EdSendData->SetText(QStringLiteral("x"));
        Form1->EdRecData->SetText(QStringLiteral("y"));

        Form1->ButRdModbAddr->click();

        QCOMPARE(t->boxes.entries.size(), 1);
        QCOMPARE(t->boxes.entries[0].text, ReadQuestion);
        // The request goes to slave 0 and not to the current ModbAddr. Register 0 holds 0x001F,
        // which the edit shows as 1F and ModbAddr takes over as 31.
        QCOMPARE(t->sim.requests(), QList<QByteArray>{frame("000300000001")});
        QCOMPARE(seen[0].forced, 1);
        QCOMPARE(seen[0].line, QStringLiteral("9600 8N1"));
        QCOMPARE(int(ForceDefaultComm), 0);
        QCOMPARE(Form1->EdModbAddr->Text(), QStringLiteral("1F"));
        QCOMPARE(int(ModbAddr), 31);
        QCOMPARE(Form1->EdSendData->Text(), QString());
        QCOMPARE(Form1->EdRecData->Text(), QString());
        QCOMPARE(Form1->ComboBdRate->ItemIndex(), 3);

        TFrameBuf data{};
        // An ordinary memory read afterwards has to carry the new slave address as its first byte.
        QVERIFY(Form2->ReadMemory(data, 273, 2));
        QCOMPARE(Byte(t->sim.requests().last().at(0)), Byte(0x1F));
    }

    void leavingEditTakesAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slave");
        QTest::newRow("lower case") << QStringLiteral("a") << 10;
        QTest::newRow("two digits") << QStringLiteral("7f") << 0x7F;
        // 0x1FF is 511; only the low byte 0xFF is kept, which gives 255.
        QTest::newRow("three digits keep the low byte") << QStringLiteral("1FF") << 255;
        QTest::newRow("zero") << QStringLiteral("00") << 0;
    }

    void leavingEditTakesAddress()
    {
        QFETCH(QString, text);
        QFETCH(int, slave);
        showCommunicationTab();
        enterAddress(text);
        QCOMPARE(int(ModbAddr), slave);
        QVERIFY(t->boxes.entries.isEmpty());
        QVERIFY(Form1->EdSendData->hasFocus());
    }

    void leavingEmptyEdit()
    {
        showCommunicationTab();
        enterAddress(QString());
        // The comparison is exact: this text has no full stop, while the one from the write
        // buttons ends with one.
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("Není vyplněna adresa MODBUS")});
        QVERIFY(Form1->EdModbAddr->hasFocus());
        // An empty text names no address, so ModbAddr keeps the value 1 it started with.
        QCOMPARE(int(ModbAddr), 1);
    }

    void writeWithEmptyEdit_data()
    {
        QTest::addColumn<Handler>("handler");
        QTest::newRow("address") << clickWriteAddress();
        QTest::newRow("baud rate") << clickWriteBaudRate();
        QTest::newRow("parity") << clickWriteParity();
    }

    void writeWithEmptyEdit()
    {
        QFETCH(Handler, handler);
        showCommunicationTab();
        Form1->EdModbAddr->SetText(QString());
        // The focus starts on another control, so the check at the end proves that the handler
        // moved it to the edit.
        Form1->ButWrModbAddr->setFocus();
        handler();
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("Není vyplněna adresa MODBUS.")});
        // The question would be counted here too, so a size of 1 shows that the handler stopped
        // before asking for confirmation.
        QCOMPARE(t->boxes.entries.size(), 1);
        QVERIFY(t->sim.requests().isEmpty());
        QVERIFY(Form1->EdModbAddr->hasFocus());
        QCOMPARE(int(ModbAddr), 1);
    }

    void writeAddressOnDefaultLine()
    {
        // Boxes that would set another line if the service window did not force it.
        Form1->ComboBdRate->SetItemIndex(4);
        Form1->ComboPar->SetItemIndex(2);
        Form1->EdModbAddr->SetText(QStringLiteral("7F"));

        Form1->ButWrModbAddr->click();

        QCOMPARE(t->boxes.entries.size(), 1);
        QCOMPARE(t->boxes.entries[0].text, WriteQuestion);
        // Slave 0, function 6, register 0, value 0x007F, then the checksum bytes C9 and FB written
        // out by hand.
        QCOMPARE(t->sim.requests(), QList<QByteArray>{QByteArray::fromHex("00060000007FC9FB")});
        QCOMPARE(seen[0].line, QStringLiteral("9600 8N1"));
        QCOMPARE(seen[0].forced, 1);
        // The button is disabled while its own request is under way and usable again once the
        // handler returns.
        QVERIFY(!seen[0].writeEnabled);
        QVERIFY(Form1->ButWrModbAddr->isEnabled());
        QCOMPARE(int(ForceDefaultComm), 0);
        QCOMPARE(int(ModbAddr), 0x7F);
        QCOMPARE(t->sim.holdingRegister(0), std::uint16_t(0x7F));
    }

    // Declining does not undo what happens before the question. The writes have by then taken 42
    // hex from the edit as the slave address, the address read has emptied the edit, and the
    // parameter read has touched neither.
    void answerNoSendsNothing_data()
    {
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("slaveAfter");
        QTest::addColumn<QString>("editAfter");
        QTest::newRow("read address") << clickReadAddress() << ReadQuestion << 1 << QString();
        QTest::newRow("write address") << clickWriteAddress() << WriteQuestion << 0x42 << QStringLiteral("42");
        QTest::newRow("read parameters") << clickReadParameters() << ReadQuestion << 1 << QStringLiteral("42");
        QTest::newRow("write baud rate") << clickWriteBaudRate() << WriteQuestion << 0x42 << QStringLiteral("42");
        QTest::newRow("write parity") << clickWriteParity() << WriteQuestion << 0x42 << QStringLiteral("42");
    }

    void answerNoSendsNothing()
    {
        QFETCH(Handler, handler);
        QFETCH(QString, question);
        QFETCH(int, slaveAfter);
        QFETCH(QString, editAfter);
        Form1->EdModbAddr->SetText(QStringLiteral("42"));
        // Answers the next question with no; tests that queue nothing get a yes.
        t->boxes.confirmAnswers.enqueue(false);
        handler();
        QCOMPARE(t->boxes.entries.size(), 1);
        QCOMPARE(t->boxes.entries[0].text, question);
        QVERIFY(t->sim.requests().isEmpty());
        QCOMPARE(int(ModbAddr), slaveAfter);
        QCOMPARE(Form1->EdModbAddr->Text(), editAfter);
        QCOMPARE(int(ForceDefaultComm), 0);
    }

    void exceptionToWrite_data()
    {
        QTest::addColumn<Handler>("handler");
        QTest::newRow("address") << clickWriteAddress();
        QTest::newRow("baud rate") << clickWriteBaudRate();
        QTest::newRow("parity") << clickWriteParity();
    }

    void exceptionToWrite()
    {
        QFETCH(Handler, handler);
        // The exception replaces one reply only, so the second call of the handler below gets a
        // normal answer.
        t->sim.sendException(2);
        handler();
        QCOMPARE(t->boxes.messages(), QStringList{NotDone});
        QCOMPARE(int(ForceDefaultComm), 0);

        // The flag starts cleared for every write.
        t->boxes.clear();
        handler();
        QVERIFY(t->boxes.messages().isEmpty());
        QCOMPARE(t->sim.requests().size(), 2);
    }

    // Calling the exit handler directly makes 2C the slave without any change of focus. A refused
    // read must leave that address in force, and the edit must show it again, in capitals.
    void exceptionToAddressReadKeepsSlave()
    {
        Form1->EdModbAddr->SetText(QStringLiteral("2c"));
        Form1->EdModbAddrExit(Form1->EdModbAddr);
        t->sim.sendException(2);

        Form1->ButRdModbAddr->click();

        QCOMPARE(t->boxes.messages(), QStringList{NotDone});
        QCOMPARE(int(ModbAddr), 0x2C);
        QCOMPARE(Form1->EdModbAddr->Text(), QStringLiteral("2C"));
        QCOMPARE(int(ForceDefaultComm), 0);
    }

    // Without a reply the edit stays empty, unlike after an exception reply. Items 4 and 1 are
    // chosen beforehand to show that forcing the default line does not touch the boxes.
    void addressReadWithoutAnswer()
    {
        Form1->ComboBdRate->SetItemIndex(4);
        Form1->ComboPar->SetItemIndex(1);
        t->sim.setSilent(true);
        Form1->ButRdModbAddr->click();
        QCOMPARE(t->boxes.messages(), QStringList{NoAnswer});
        QCOMPARE(Form1->EdModbAddr->Text(), QString());
        QCOMPARE(int(ModbAddr), 1);
        QCOMPARE(int(ForceDefaultComm), 0);
        QCOMPARE(Form1->ComboBdRate->ItemIndex(), 4);
        QCOMPARE(Form1->ComboPar->ItemIndex(), 1);
    }

    // Known baud codes lie three above their item: code 6 is item 3 and code 3 is item 0, while
    // parity codes equal their item. An unknown code gives item 3 for baud or 0 for parity, with a
    // blank text. Only the low byte counts: 0x0600 has low byte 0, an unknown baud code, while
    // 0x0100 gives parity code 0, which is known.
    void readParameters_data()
    {
        QTest::addColumn<int>("baudCode");
        QTest::addColumn<int>("parityCode");
        QTest::addColumn<int>("baudItem");
        QTest::addColumn<QString>("baudText");
        QTest::addColumn<int>("parityItem");
        QTest::addColumn<QString>("parityText");
        QTest::newRow("9600, none") << 6 << 0 << 3 << QStringLiteral("9600 Bd") << 0 << QStringLiteral("bez parity");
        QTest::newRow("1200, even") << 3 << 2 << 0 << QStringLiteral("1200 Bd") << 2 << QStringLiteral("sudá");
        QTest::newRow("19200, odd") << 7 << 1 << 4 << QStringLiteral("19200 Bd") << 1 << QStringLiteral("lichá");
        QTest::newRow("unknown codes") << 9 << 5 << 3 << QString() << 0 << QString();
        QTest::newRow("code in the high byte") << 0x0600 << 0x0100 << 3 << QString() << 0 << QStringLiteral("bez parity");
    }

    void readParameters()
    {
        QFETCH(int, baudCode);
        QFETCH(int, parityCode);
        QFETCH(int, baudItem);
        QFETCH(QString, baudText);
        QFETCH(int, parityItem);
        QFETCH(QString, parityText);
        t->sim.setHoldingRegister(1, std::uint16_t(baudCode));
        t->sim.setHoldingRegister(2, std::uint16_t(parityCode));
        // Starts on another item, so that the rows expecting parity item 0 or 1 prove a change.
        Form1->ComboPar->SetItemIndex(2);

        Form1->ButRdComParClick(Form1->ButRdComPar);

        // One request fetches both registers, 1 for the baud rate and 2 for the parity.
        QCOMPARE(t->sim.requests(), QList<QByteArray>{frame("000300010002")});
        QCOMPARE(seen[0].forced, 1);
        QCOMPARE(int(ForceDefaultComm), 0);
        QCOMPARE(Form1->ComboBdRate->ItemIndex(), baudItem);
        QCOMPARE(Form1->ComboBdRate->Text(), baudText);
        QCOMPARE(Form1->ComboPar->ItemIndex(), parityItem);
        QCOMPARE(Form1->ComboPar->Text(), parityText);
    }

    // A refused read leaves the boxes just as unknown codes do: items 3 and 0 with blank texts.
    void exceptionToParameterRead()
    {
        t->sim.sendException(2);
        Form1->ButRdComParClick(Form1->ButRdComPar);
        QCOMPARE(t->boxes.messages(), QStringList{NotDone});
        QCOMPARE(Form1->ComboBdRate->ItemIndex(), 3);
        QCOMPARE(Form1->ComboBdRate->Text(), QString());
        QCOMPARE(Form1->ComboPar->ItemIndex(), 0);
        QCOMPARE(Form1->ComboPar->Text(), QString());
    }

    // Baud item 0 is sent as 3 and item 4 as 7. With nothing selected, item -1 is sent as 0 and
    // not as 2, which the same offset would give. Parity items go out unchanged, and -1 again
    // becomes 0.
    void writeParameters_data()
    {
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<int>("item");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("value");
        QTest::newRow("1200 Bd") << clickWriteBaudRate() << 0 << frame("000600010003") << 1 << 3;
        QTest::newRow("19200 Bd") << clickWriteBaudRate() << 4 << frame("000600010007") << 1 << 7;
        QTest::newRow("no baud item") << clickWriteBaudRate() << -1 << frame("000600010000") << 1 << 0;
        QTest::newRow("even parity") << clickWriteParity() << 2 << frame("000600020002") << 2 << 2;
        QTest::newRow("no parity item") << clickWriteParity() << -1 << frame("000600020000") << 2 << 0;
    }

    void writeParameters()
    {
        QFETCH(Handler, handler);
        QFETCH(int, item);
        QFETCH(QByteArray, sent);
        QFETCH(int, reg);
        QFETCH(int, value);
        // The register number tells which box the row is about: 1 is the baud rate, 2 the parity.
        TComboBox *box = reg == 1 ? Form1->ComboBdRate : Form1->ComboPar;
        box->SetItemIndex(item);
        Form1->EdModbAddr->SetText(QStringLiteral("05"));

        handler();

        QCOMPARE(t->boxes.entries.size(), 1);
        QCOMPARE(t->boxes.entries[0].text, WriteQuestion);
        QCOMPARE(t->sim.requests(), QList<QByteArray>{sent});
        QCOMPARE(seen[0].line, QStringLiteral("9600 8N1"));
        QCOMPARE(int(ForceDefaultComm), 0);
        QCOMPARE(int(t->sim.holdingRegister(reg)), value);
        // The entered 05 becomes the slave for later requests, although this write itself went to
        // slave 0.
        QCOMPARE(int(ModbAddr), 5);
    }
};

QTEST_MAIN(TestModbusAddress)
#include "tst_modbus_address.moc"
