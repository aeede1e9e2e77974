#include "ui/SettingsDialog.h"

#include "ui/DialogLayout.h"
#include "ui/ModalRunner.h"
#include "ui/QtPictures.h"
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

QLineEdit* makeEdit(QWidget& dialog, const DialogUnits& units, const QRect& at,
                    const QString& name) {
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(name);
    placeControl(*edit, units, at);
    return edit;
}

void makeLabel(QWidget& dialog, const DialogUnits& units, const QString& text, const QRect& at) {
    auto* label = new QLabel(text, &dialog);
    label->setTextFormat(Qt::PlainText);
    placeControl(*label, units, at);
}

// A picture that did not load leaves its place empty.
void drawOneToOne(QPainter& painter, const QImage& picture, const QRect& place) {
    if (!picture.isNull())
        painter.drawImage(place.topLeft(), picture, QRect(QPoint(0, 0), place.size()));
}

// The name fields take at most 15 characters as typed; a longer name that came from the stored
// settings is shown whole (the check on OK names the limit) and can only be shortened.
void limitNameField(QLineEdit& edit, const std::string& name) {
    const QString shown = QString::fromStdString(name);
    edit.setMaxLength(std::max<int>(SettingsDialog::kMaxNameLength, shown.size()));
    edit.setText(shown);
}
} // namespace

SettingsDialog::SettingsDialog(const Settings& settings, ModalRunner& runner, QWidget* parent)
    : QDialog(parent), settings_(settings), runner_(runner) {
    const DialogUnits units(font(), {{kIntro, 179},
                                     {kFileLabel, 24},
                                     {kName1Label, 24},
                                     {kName2Label, 23},
                                     {kSpeedLabel, 68},
                                     {QStringLiteral("9999"), 21, kEditFrame},
                                     {QStringLiteral("Cancel"), 43, kButtonFrame}});
    setUpFixedDialog(*this, QStringLiteral("Nastavení"), QSize(208, 136), units);
    createControls(units);
    computerRect_ = pictureRect(kComputerAt, units);
    levelRect_ = pictureRect(kLevelAt, units);
    putSettingsIntoControls();
    computerImage_ = builtInImage(138);
    noComputerImage_ = builtInImage(139);
    for (int i = 0; i < 3; ++i)
        starImages_[static_cast<std::size_t>(i)] = builtInImage(143 + i);
    spin_->setRange(kSpinLower, kSpinUpper);
    ok_->setFocus();
}

SettingsDialog::~SettingsDialog() = default;

std::optional<Settings> SettingsDialog::ask(const Settings& settings, ModalRunner& runner,
                                            QWidget* parent) {
    SettingsDialog dialog(settings, runner, parent);
    if (runner.run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.settings();
}

// Controls in tab order; their object names say what they hold, for accessibility and tests.
void SettingsDialog::createControls(const DialogUnits& units) {
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    placeControl(*ok_, units, QRect(158, 96, 43, 14));
    connect(ok_, &QPushButton::clicked, this, &SettingsDialog::accept);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    placeControl(*cancel_, units, QRect(158, 115, 43, 14));
    connect(cancel_, &QPushButton::clicked, this, &SettingsDialog::reject);

    file_ = makeEdit(*this, units, QRect(41, 25, 160, 14), QStringLiteral("file"));
    name1_ = makeEdit(*this, units, QRect(40, 55, 77, 13), QStringLiteral("name1"));
    name2_ = makeEdit(*this, units, QRect(40, 74, 77, 13), QStringLiteral("name2"));
    speed_ = makeEdit(*this, units, QRect(83, 102, 21, 12), QStringLiteral("speed"));
    speed_->setAlignment(Qt::AlignRight);
    speed_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), speed_));

    spin_ = new UpDownControl(*speed_, this);
    spin_->setObjectName(QStringLiteral("speedArrows"));
    placeControl(*spin_, units, QRect(106, 102, 11, 12));
    spin_->setStep(kSpinStep);

    makeLabel(*this, units, kIntro, QRect(14, 7, 179, 9));
    makeLabel(*this, units, kFileLabel, QRect(14, 28, 24, 10));
    makeLabel(*this, units, kName1Label, QRect(13, 57, 24, 11));
    makeLabel(*this, units, kName2Label, QRect(14, 76, 23, 9));
    makeLabel(*this, units, kSpeedLabel, QRect(14, 104, 68, 12));
}

void SettingsDialog::putSettingsIntoControls() {
    file_->setText(QString::fromStdString(settings_.file));
    limitNameField(*name1_, settings_.name1);
    limitNameField(*name2_, settings_.name2);
    // A delay outside the accepted range is shown as it is; only OK checks it.
    speed_->setText(QString::number(settings_.speed));
}

bool SettingsDialog::takeControlsIntoSettings() {
    settings_.file = file_->text().toStdString();
    return takeName(*name1_, settings_.name1) && takeName(*name2_, settings_.name2) && takeSpeed();
}

bool SettingsDialog::takeName(QLineEdit& edit, std::string& name) {
    const QString typed = edit.text();
    name = typed.toStdString();
    if (typed.size() <= kMaxNameLength)
        return true;
    refuse(edit, QStringLiteral("Please enter no more than %1 characters.").arg(kMaxNameLength));
    return false;
}

bool SettingsDialog::takeSpeed() {
    bool isInteger = false;
    const int speed = speed_->text().trimmed().toInt(&isInteger, 10);
    if (!isInteger) {
        refuse(*speed_, QStringLiteral("Please enter an integer."));
        return false;
    }
    if (speed < kMinSpeed || speed > kMaxSpeed) {
        refuse(*speed_, QStringLiteral("Please enter an integer between %1 and %2.")
                            .arg(kMinSpeed)
                            .arg(kMaxSpeed));
        return false;
    }
    settings_.speed = speed;
    return true;
}

// The dialog stays open with the offending field focused and its text selected.
void SettingsDialog::refuse(QLineEdit& edit, const QString& message) {
    runner_.message(this, message);
    edit.setFocus();
    edit.selectAll();
}

void SettingsDialog::accept() {
    if (takeControlsIntoSettings())
        QDialog::accept();
}

void SettingsDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawOneToOne(painter, settings_.computer ? computerImage_ : noComputerImage_, computerRect_);
    // The caller hands over a level of 1 to 3; anything else shows as the nearest of them.
    const int level = std::clamp<int>(settings_.level, 1, 3);
    drawOneToOne(painter, starImages_[static_cast<std::size_t>(level - 1)], levelRect_);
}

void SettingsDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void SettingsDialog::OnLButtonDown(QPoint point) {
    if (computerRect_.contains(point)) {
        settings_.computer = !settings_.computer;
        update(computerRect_);
    }
    if (levelRect_.contains(point)) {
        settings_.level = static_cast<std::uint8_t>(settings_.level >= 3 ? 1 : settings_.level + 1);
        update(levelRect_);
    }
}

} // namespace karuvo
