#include "ui/SettingsDialog.h"

#include "ui/DialogLayout.h"
#include "ui/ModalRunner.h"
#include "ui/PictureButton.h"
#include "ui/QtPictures.h"
#include "ui/UpDownControl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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

QString tr(const char* text) {
    return QCoreApplication::translate("SettingsDialog", text);
}

// How often each level's computer plays a pair it knows, in 100 moves: level 1 most often.
constexpr int kKnownPairShare[] = {54, 34, 14};

// The stars count up while the computer's strength counts down; the texts say so plainly.
QString levelDescription(int level) {
    return tr("Level %1 of 3: the computer plays a pair it knows in %2 of 100 moves. "
              "Level 1 is the strongest opponent, level 3 the weakest. "
              "Click or press Space for the next level.")
        .arg(level)
        .arg(kKnownPairShare[level - 1]);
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
    createPictures();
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

// After the fields in the tab order, so that OK keeps the focus when the dialog opens.
void SettingsDialog::createPictures() {
    computer_ = new PictureButton(this);
    computer_->setObjectName(QStringLiteral("computer"));
    computer_->setGeometry(computerRect_);
    computer_->setCheckable(true);
    computer_->setAccessibleName(tr("Computer plays player 2"));
    const QString computerHelp =
        tr("Checked: the computer plays player 2. Crossed out: a person does. "
           "Click or press Space to change.");
    computer_->setAccessibleDescription(computerHelp);
    computer_->setToolTip(computerHelp);
    computer_->setChecked(settings_.computer);
    setComputer(settings_.computer);
    connect(computer_, &QAbstractButton::toggled, this, [this](bool on) { setComputer(on); });

    level_ = new PictureButton(this);
    level_->setObjectName(QStringLiteral("level"));
    level_->setGeometry(levelRect_);
    // The caller hands over a level of 1 to 3; anything else shows as the nearest of them.
    settings_.level = static_cast<std::uint8_t>(std::clamp<int>(settings_.level, 1, 3));
    showLevel();
    connect(level_, &QAbstractButton::clicked, this, [this] { stepLevel(); });
}

void SettingsDialog::setComputer(bool plays) {
    settings_.computer = plays;
    computer_->setPicture(plays ? computerImage_ : noComputerImage_);
}

void SettingsDialog::stepLevel() {
    settings_.level = static_cast<std::uint8_t>(settings_.level >= 3 ? 1 : settings_.level + 1);
    showLevel();
}

void SettingsDialog::showLevel() {
    const int level = settings_.level;
    level_->setPicture(starImages_[static_cast<std::size_t>(level - 1)]);
    level_->setAccessibleName(tr("Computer level %1 of 3").arg(level));
    level_->setAccessibleDescription(levelDescription(level));
    level_->setToolTip(levelDescription(level));
}

void SettingsDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void SettingsDialog::OnLButtonDown(QPoint point) {
    if (computerRect_.contains(point))
        computer_->toggle();
    if (levelRect_.contains(point))
        stepLevel();
}

} // namespace karuvo
