#include "ui/CSettingsDlg.h"

#include "ui/DialogLayout.h"
#include "ui/ModalRunner.h"
#include "ui/UpDownControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace karuvo {

namespace {
constexpr int kPictureSize = 36;
// The pictures sit right of the name fields and above OK. Their places were laid out in pixels
// for a dialog font whose base units are 6 by 13; scaling them with our font's base units keeps
// them clear of the controls, which grow with the font.
constexpr QPoint kComputerAt(180, 110);
constexpr QPoint kLevelAt(220, 110);
constexpr int kLayoutBaseWidth = 6;
constexpr int kLayoutBaseHeight = 13;
// Room that an edit field's and a button's frame take around their text, in pixels.
constexpr int kEditFrame = 10;
constexpr int kButtonFrame = 12;

const QString kIntro = QStringLiteral("Zvolte nastavení hry:");
const QString kFileLabel = QStringLiteral("Karuvo");
const QString kName1Label = QStringLiteral("Hráč 1");
const QString kName2Label = QStringLiteral("Hráč 2");
const QString kSpeedLabel = QStringLiteral("Rychlost otáčení (ms)");

QRect pictureRect(QPoint layoutPoint, const DialogUnits& units) {
    const QPoint topLeft(layoutPoint.x() * units.baseWidth() / kLayoutBaseWidth,
                         layoutPoint.y() * units.baseHeight() / kLayoutBaseHeight);
    return QRect(topLeft, QSize(kPictureSize, kPictureSize));
}

QLineEdit* makeEdit(QWidget& dialog, const DialogUnits& units, const QRect& at, int id) {
    auto* edit = new QLineEdit(&dialog);
    placeControl(*edit, units, at, id);
    return edit;
}

void makeLabel(QWidget& dialog, const DialogUnits& units, const QString& text, const QRect& at) {
    auto* label = new QLabel(text, &dialog);
    label->setTextFormat(Qt::PlainText);
    placeControl(*label, units, at, 0);
}

// A picture that did not load leaves its place empty.
void drawOneToOne(QPainter& painter, const QImage& picture, const QRect& place) {
    if (!picture.isNull())
        painter.drawImage(place.topLeft(), picture, QRect(QPoint(0, 0), place.size()));
}

// The name fields take at most 15 characters as typed; a longer name that came from the stored
// settings is shown whole (the check on OK names the limit) and can only be shortened.
void limitNameField(QLineEdit& edit, const QString& name) {
    edit.setMaxLength(std::max<int>(CSettingsDlg::kMaxNameLength, name.size()));
    edit.setText(name);
}
} // namespace

CSettingsDlg::CSettingsDlg(const PictureSource& pictures, ModalRunner& runner, QWidget* parent)
    : QDialog(parent), m_pictures(pictures), m_runner(runner) {
    const DialogUnits units(font(), {{kIntro, 179},
                                     {kFileLabel, 24},
                                     {kName1Label, 24},
                                     {kName2Label, 23},
                                     {kSpeedLabel, 68},
                                     {QStringLiteral("9999"), 21, kEditFrame},
                                     {QStringLiteral("Cancel"), 43, kButtonFrame}});
    setUpFixedDialog(*this, QStringLiteral("Nastavení"), QSize(208, 136), units);
    createControls(units);
    m_rcComputer = pictureRect(kComputerAt, units);
    m_rcLevel = pictureRect(kLevelAt, units);
}

CSettingsDlg::~CSettingsDlg() = default;

// Controls in tab order.
void CSettingsDlg::createControls(const DialogUnits& units) {
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    placeControl(*m_ok, units, QRect(158, 96, 43, 14), 1);
    connect(m_ok, &QPushButton::clicked, this, &CSettingsDlg::accept);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    placeControl(*cancel, units, QRect(158, 115, 43, 14), 2);
    connect(cancel, &QPushButton::clicked, this, &CSettingsDlg::reject);

    m_file = makeEdit(*this, units, QRect(41, 25, 160, 14), kFileId);
    m_name1 = makeEdit(*this, units, QRect(40, 55, 77, 13), kName1Id);
    m_name2 = makeEdit(*this, units, QRect(40, 74, 77, 13), kName2Id);
    m_speed = makeEdit(*this, units, QRect(83, 102, 21, 12), kSpeedId);
    m_speed->setAlignment(Qt::AlignRight);
    m_speed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_speed));

    m_spin = new UpDownControl(*m_speed, this);
    placeControl(*m_spin, units, QRect(106, 102, 11, 12), kSpinId);
    m_spin->setStep(kSpinStep);

    makeLabel(*this, units, kIntro, QRect(14, 7, 179, 9));
    makeLabel(*this, units, kFileLabel, QRect(14, 28, 24, 10));
    makeLabel(*this, units, kName1Label, QRect(13, 57, 24, 11));
    makeLabel(*this, units, kName2Label, QRect(14, 76, 23, 9));
    makeLabel(*this, units, kSpeedLabel, QRect(14, 104, 68, 12));
}

int CSettingsDlg::DoModal() {
    OnInitDialog();
    return m_runner.run(*this);
}

void CSettingsDlg::OnInitDialog() {
    putFieldsIntoControls();
    m_bmpComputer = m_pictures.builtInPicture(138);
    m_bmpNoComputer = m_pictures.builtInPicture(139);
    for (int i = 0; i < 3; ++i)
        m_bmpStars[static_cast<std::size_t>(i)] = m_pictures.builtInPicture(143 + i);
    m_spin->setRange(kSpinLower, kSpinUpper);
    m_ok->setFocus();
}

QWidget* CSettingsDlg::GetDlgItem(int id) const {
    return dialogItem(*this, id);
}

void CSettingsDlg::putFieldsIntoControls() {
    m_file->setText(m_strFile);
    limitNameField(*m_name1, m_strName1);
    limitNameField(*m_name2, m_strName2);
    // A delay outside the accepted range is shown as it is; only OK checks it.
    m_speed->setText(QString::number(m_nSpeed));
}

bool CSettingsDlg::takeControlsIntoFields() {
    m_strFile = m_file->text();
    return takeName(*m_name1, m_strName1) && takeName(*m_name2, m_strName2) && takeSpeed();
}

bool CSettingsDlg::takeName(QLineEdit& edit, QString& field) {
    field = edit.text();
    if (field.size() <= kMaxNameLength)
        return true;
    refuse(edit, QStringLiteral("Please enter no more than %1 characters.").arg(kMaxNameLength));
    return false;
}

bool CSettingsDlg::takeSpeed() {
    bool isInteger = false;
    const int speed = m_speed->text().trimmed().toInt(&isInteger, 10);
    if (!isInteger) {
        refuse(*m_speed, QStringLiteral("Please enter an integer."));
        return false;
    }
    if (speed < kMinSpeed || speed > kMaxSpeed) {
        refuse(*m_speed, QStringLiteral("Please enter an integer between %1 and %2.")
                             .arg(kMinSpeed)
                             .arg(kMaxSpeed));
        return false;
    }
    m_nSpeed = speed;
    return true;
}

// The dialog stays open with the offending field focused and its text selected.
void CSettingsDlg::refuse(QLineEdit& edit, const QString& message) {
    m_runner.message(this, message);
    edit.setFocus();
    edit.selectAll();
}

void CSettingsDlg::accept() {
    if (takeControlsIntoFields())
        QDialog::accept();
}

void CSettingsDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawOneToOne(painter, m_bComputer ? m_bmpComputer : m_bmpNoComputer, m_rcComputer);
    // The caller hands over a level of 1 to 3; anything else shows as the nearest of them.
    const int level = std::clamp<int>(m_nLevel, 1, 3);
    drawOneToOne(painter, m_bmpStars[static_cast<std::size_t>(level - 1)], m_rcLevel);
}

void CSettingsDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void CSettingsDlg::OnLButtonDown(QPoint point) {
    if (m_rcComputer.contains(point)) {
        m_bComputer = !m_bComputer;
        update(m_rcComputer);
    }
    if (m_rcLevel.contains(point)) {
        m_nLevel = m_nLevel >= 3 ? 1 : m_nLevel + 1;
        update(m_rcLevel);
    }
}

} // namespace karuvo
