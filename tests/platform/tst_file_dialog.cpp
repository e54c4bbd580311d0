/*
 * Checks which folder a file dialog opens in when the wanted one does not exist, first through the
 * path function alone and then through the real Qt dialog. The temporary tree is built once before
 * the tests and serves all of them, with at() giving absolute paths inside it. In the dialog test
 * a timer set before the blocking Execute call reads the open dialog and then rejects it.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/FileDialog.h"
#include "platform/StartFolder.h"

// Where the file dialogs open, on a folder tree of the test's own:
//   root/a/b/, root/a/plain.txt
class TestFileDialog : public QObject {
    Q_OBJECT

    QTemporaryDir root;

    // Absolute and cleaned, so that two spellings of one folder compare as equal strings.
    QString at(const QString &relative) const { return QDir::cleanPath(root.filePath(relative)); }

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("a/b")));
        QFile plain(root.filePath(QStringLiteral("a/plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }

    void startFolder_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("opened");
        QTest::newRow("existing") << "a/b" << "a/b";
        QTest::newRow("existing, closing slash") << "a/b/" << "a/b";
        QTest::newRow("one level missing") << "a/b/linearizace" << "a/b";
        // Three levels do not exist here, so the search climbs past all of them to a.
        QTest::newRow("several levels missing") << "a/KOVELT_QRT/x/linearizace" << "a";
        // plain.txt exists but is no folder, so its parent a is the answer.
        QTest::newRow("a file on the way") << "a/plain.txt/linearizace" << "a";
        QTest::newRow("dots") << "a/../a/b/missing" << "a/b";
    }
    void startFolder()
    {
        QFETCH(QString, start);
        QFETCH(QString, opened);
        QCOMPARE(dialogs::ExistingStartFolder(at(start)), at(opened));
    }

    void startFolderEdges()
    {
        QCOMPARE(dialogs::ExistingStartFolder(QString()), QString());
        QCOMPARE(dialogs::ExistingStartFolder(QStringLiteral("/")), QStringLiteral("/"));
        // A relative path without any existing part ends at the current folder.
        QCOMPARE(dialogs::ExistingStartFolder(QStringLiteral("missing/linearizace")), QDir::currentPath());
    }

    // The real dialog: in the nearest existing folder, with the name the
    // program passes and nothing else in the file-name field.
    void dialogOpensInTheNearestFolder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownFolder");
        QTest::newRow("no name") << QString() << QString() << "a";
        // A full path in FileName wins over InitialDir, which alone would lead to a; the field
        // shows the bare name.
        QTest::newRow("a name passed") << at("a/b/pec.txt") << "pec.txt" << "a/b";
    }
    void dialogOpensInTheNearestFolder()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, shownName);
        QFETCH(QString, shownFolder);
        TFileDialog dialog(dialogs::FileDialogKind::Open);
        dialog.Title = QStringLiteral("Linearizační soubor");
        dialog.Filter = QStringLiteral("*.txt|*.txt|*.*|*.*");
        dialog.InitialDir = at(QStringLiteral("a/KOVELT_QRT/linearizace"));
        dialog.FileName = fileName;
        QString folder;
        QString name = QStringLiteral("(no dialog)");
        // Execute blocks in its own event loop, so the reading has to be queued before it and runs
        // inside that loop.
        QTimer::singleShot(0, this, [&] {
            auto *shown = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!shown)
                return;
            folder = shown->directory().absolutePath();
            const auto *edit = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name = edit ? edit->text() : QStringLiteral("(no field)");
            // Ends the modal loop; without it Execute would not return.
            shown->reject();
        });

        QVERIFY(!dialog.Execute());

        QCOMPARE(folder, at(shownFolder));
        QCOMPARE(name, shownName);
        // A cancelled dialog leaves the caller's name as it was.
        QCOMPARE(dialog.FileName, fileName);
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_file_dialog.moc"
