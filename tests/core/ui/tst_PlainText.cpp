#include "PlainToolTip.h"
#include "TUserDialogs.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include "TestRegistry.h"

// Names from other people's files reach tooltips and boxes. Whatever they
// look like, the user reads them letter for letter, and a name that points
// at a picture never draws it.
class tst_PlainText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shownAsGiven_data();
    void shownAsGiven();
    void pictureNeverDrawn_data();
    void pictureNeverDrawn();

private:
    static bool hasPicturePixel(const QImage& image);
    static QWidget* visibleTip();
    // The real box for `text`, grabbed while it waits for an answer.
    static QImage boxShowing(const QString& text, QString* shown);
    QTemporaryDir m_dir;
    QString m_picture;
};

void tst_PlainText::initTestCase()
{
    // A picture of one colour that no style paints.
    QImage magenta(96, 96, QImage::Format_RGB32);
    magenta.fill(QColor(255, 0, 255));
    m_picture = m_dir.filePath(QStringLiteral("m.png"));
    QVERIFY(magenta.save(m_picture));
}

void tst_PlainText::shownAsGiven_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << "<img src=\"/some/picture.png\">";
    QTest::newRow("bold") << "<b>x</b>";
    QTest::newRow("script hides the rest") << "<script>alert(1)</script>Sky";
    QTest::newRow("qt marker") << "<qt>Sky";
    QTest::newRow("entity") << "Sea &amp; Sky &lt;3";
    QTest::newRow("two lines") << "<i>first</i>\nsecond";
    QTest::newRow("plain") << "Cornflower Blue";
    QTest::newRow("angle alone") << "a < b > c";
}

// A tooltip reads back the name (as Qt renders it), and a box shows it as it is.
void tst_PlainText::shownAsGiven()
{
    QFETCH(QString, name);
    const QString tip = PlainToolTip(name);
    if (Qt::mightBeRichText(tip)) {
        QTextDocument doc;
        doc.setHtml(tip);
        QCOMPARE(doc.toPlainText(), name);
    } else {
        QCOMPARE(tip, name);
    }
    QString shown;
    boxShowing(name, &shown);
    QCOMPARE(shown, name);
}

void tst_PlainText::pictureNeverDrawn_data()
{
    QTest::addColumn<bool>("tooltip");
    QTest::newRow("tooltip") << true;
    QTest::newRow("box") << false;
}

void tst_PlainText::pictureNeverDrawn()
{
    QFETCH(bool, tooltip);
    const QString name = QStringLiteral("<img src=\"%1\">").arg(m_picture);
    // The raw name would draw the picture: the check below sees it.
    QLabel rich;
    rich.setText(name);
    rich.adjustSize();
    QVERIFY(hasPicturePixel(rich.grab().toImage()));

    QImage image;
    if (tooltip) {
        QWidget anchor;
        anchor.resize(50, 50);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        QToolTip::showText(anchor.mapToGlobal(QPoint(10, 10)), PlainToolTip(name), &anchor);
        QWidget* tip = nullptr;
        QTRY_VERIFY((tip = visibleTip()) != nullptr);
        image = tip->grab().toImage();
        QToolTip::hideText();
    } else {
        image = boxShowing(name, nullptr);
    }
    QVERIFY(!image.isNull());
    QVERIFY(!hasPicturePixel(image));
}

bool tst_PlainText::hasPicturePixel(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) == qRgb(255, 0, 255))
                return true;
    return false;
}

QWidget* tst_PlainText::visibleTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
            return w;
    return nullptr;
}

QImage tst_PlainText::boxShowing(const QString& text, QString* shown)
{
    QImage image;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (shown) {
            // What the box's text label renders.
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->objectName() == QLatin1String("qt_msgbox_label"))
                    *shown = label->textFormat() == Qt::PlainText ? label->text() : QString();
        }
        image = box->grab().toImage();
        box->accept();
    });
    TUserDialogs::Standard().inform(nullptr, QStringLiteral("Tintvale Studio"), text, QMessageBox::Warning);
    return image;
}

TV_REGISTER_TEST(tst_PlainText);
#include "tst_PlainText.moc"
