#include "ui/qt/SettingsDialog.h"

#include "play/ComputerPlayer.h"
#include "play/SettingsRules.h"
#include "ui/qt/DialogLayout.h"
#include "ui/qt/ModalRunner.h"
#include "ui/qt/PictureButton.h"
#include "ui/qt/QtDrawContext.h"
#include "ui/qt/QtPictures.h"
#include "ui/qt/SpokenNote.h"
#include "ui/qt/UpDownControl.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace karuvo {

namespace {
// Room that an edit field's and a button's frame take around their text, in pixels.
constexpr int kEditFrame = 10;
constexpr int kButtonFrame = 12;

QString intro() {
    return QCoreApplication::translate("SettingsDialog", "Zvolte nastavení hry:");
}
QString fileLabel() {
    return QCoreApplication::translate("SettingsDialog", "Karuvo");
}
QString name1Label() {
    return QCoreApplication::translate("SettingsDialog", "Hráč 1");
}
QString name2Label() {
    return QCoreApplication::translate("SettingsDialog", "Hráč 2");
}
QString speedLabel() {
    return QCoreApplication::translate("SettingsDialog", "Rychlost otáčení (ms)");
}
// The range is told to a screen reader with the label; the label on the screen stays as it was.
QString speedName() {
    return QCoreApplication::translate("SettingsDialog", "Rychlost otáčení (ms), %1 až %2")
        .arg(kMinSpeed)
        .arg(kMaxSpeed);
}
QString cancelText() {
    return QCoreApplication::translate("SettingsDialog", "Cancel");
}

QRect pictureRect(SettingsPicture picture, const DialogUnits& units) {
    return toQRect(SettingsPictureRect(picture, units.baseWidth(), units.baseHeight()));
}

QLineEdit* makeEdit(QWidget& dialog, const DialogUnits& units, const QRect& at,
                    const QString& name) {
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(name);
    placeControl(*edit, units, at);
    return edit;
}

// A label with a `field` names that field for screen readers (its name and labelled-by relation).
QLabel* makeLabel(QWidget& dialog, const DialogUnits& units, const QString& text, const QRect& at,
                  QWidget* field = nullptr) {
    auto* label = new QLabel(text, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(field);
    placeControl(*label, units, at);
    return label;
}

// The stars count up while the computer's strength counts down; the texts say so plainly.
QString levelDescription(int level) {
    return QCoreApplication::translate(
               "SettingsDialog",
               "Úroveň %1 ze 3: počítač zahraje pár, který zná, ve %2 tazích ze 100. "
               "Úroveň 1 je nejsilnější soupeř, úroveň 3 nejslabší. "
               "Kliknutím nebo mezerníkem další úroveň.")
        .arg(level)
        .arg(KnownPairShare(level));
}

// The name fields take at most 15 characters as typed; a longer name that came from the stored
// settings is shown whole (the check on OK names the limit) and can only be shortened.
void limitNameField(QLineEdit& edit, const std::string& name) {
    const QString shown = QString::fromStdString(name);
    edit.setMaxLength(std::max<int>(int(kMaxNameChars), int(shown.size())));
    edit.setText(shown);
}
} // namespace

SettingsDialog::SettingsDialog(const Settings& settings, ModalRunner& runner, QWidget* parent)
    : QDialog(parent), settings_(settings), runner_(runner) {
    const DialogUnits units(font(), {{intro(), 179},
                                     {fileLabel(), 24},
                                     {name1Label(), 24},
                                     {name2Label(), 23},
                                     {speedLabel(), 68},
                                     {QStringLiteral("9999"), 21, kEditFrame},
                                     {cancelText(), 43, kButtonFrame}});
    setUpFixedDialog(*this, QCoreApplication::translate("SettingsDialog", "Nastavení"),
                     QSize(208, 136), units);
    createControls(units);
    computerRect_ = pictureRect(SettingsPicture::Computer, units);
    levelRect_ = pictureRect(SettingsPicture::Level, units);
    putSettingsIntoControls();
    const qreal ratio = devicePixelRatioF();
    computerImage_ = builtInImage(138, ratio);
    noComputerImage_ = builtInImage(139, ratio);
    for (int i = 0; i < 3; ++i)
        starImages_[static_cast<std::size_t>(i)] = builtInImage(143 + i, ratio);
    createPictures();
    spin_->setRange(kSpeedArrowsLower, kSpeedArrowsUpper);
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
    ok_ = new QPushButton(QCoreApplication::translate("SettingsDialog", "OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    placeControl(*ok_, units, QRect(158, 96, 43, 14));
    connect(ok_, &QPushButton::clicked, this, &SettingsDialog::accept);

    cancel_ = new QPushButton(cancelText(), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    placeControl(*cancel_, units, QRect(158, 115, 43, 14));
    connect(cancel_, &QPushButton::clicked, this, &SettingsDialog::reject);

    file_ = makeEdit(*this, units, QRect(41, 25, 160, 14), QStringLiteral("file"));
    addBrowseButton();
    name1_ = makeEdit(*this, units, QRect(40, 55, 77, 13), QStringLiteral("name1"));
    name2_ = makeEdit(*this, units, QRect(40, 74, 77, 13), QStringLiteral("name2"));
    speed_ = makeEdit(*this, units, QRect(83, 102, 21, 12), QStringLiteral("speed"));
    speed_->setAlignment(Qt::AlignRight);
    speed_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), speed_));

    spin_ = new UpDownControl(*speed_, this);
    spin_->setObjectName(QStringLiteral("speedArrows"));
    placeControl(*spin_, units, QRect(106, 102, 11, 12));
    spin_->setStep(kSpeedArrowsStep);
    spin_->setArrowNames(
        QCoreApplication::translate("SettingsDialog", "O %1 ms déle").arg(kSpeedArrowsStep),
        QCoreApplication::translate("SettingsDialog", "O %1 ms kratší").arg(kSpeedArrowsStep));
    note_ = new SpokenNote(this);
    spin_->whenStepped([this](int speed) { note_->say(QString::number(speed)); });

    makeLabel(*this, units, intro(), QRect(14, 7, 179, 9));
    makeLabel(*this, units, fileLabel(), QRect(14, 28, 24, 10), file_);
    makeLabel(*this, units, name1Label(), QRect(13, 57, 24, 11), name1_);
    makeLabel(*this, units, name2Label(), QRect(14, 76, 23, 9), name2_);
    // A reader that follows the relation to the label (Orca) says the label's name, one that
    // asks the field says the field's: both tell the range.
    makeLabel(*this, units, speedLabel(), QRect(14, 104, 68, 12), speed_)
        ->setAccessibleName(speedName());
    speed_->setAccessibleName(speedName());
}

void SettingsDialog::putSettingsIntoControls() {
    file_->setText(QString::fromStdString(settings_.file));
    limitNameField(*name1_, settings_.name1);
    limitNameField(*name2_, settings_.name2);
    // A delay outside the accepted range is shown as it is; only OK checks it.
    speed_->setText(QString::number(settings_.speed));
}

// The rules are the game's own (play/SettingsRules), the same in every shell; the messages that
// name a refusal are this dialog's.
bool SettingsDialog::takeControlsIntoSettings() {
    const TypedSettings typed{file_->text().toStdString(), name1_->text().toStdString(),
                              name2_->text().toStdString(), speed_->text().toStdString()};
    const std::optional<SettingsRefusal> refusal = TakeTypedSettings(typed, settings_);
    if (!refusal)
        return true;
    QLineEdit& field = refusal->field == SettingsField::Name1   ? *name1_
                       : refusal->field == SettingsField::Name2 ? *name2_
                                                                : *speed_;
    switch (refusal->fault) {
    case SettingsFault::NameTooLong:
        refuse(field, QCoreApplication::translate("SettingsDialog",
                                                  "Please enter no more than %1 characters.")
                          .arg(int(kMaxNameChars)));
        break;
    case SettingsFault::SpeedNotANumber:
        refuse(field, QCoreApplication::translate("SettingsDialog", "Please enter an integer."));
        break;
    case SettingsFault::SpeedOutOfRange:
        refuse(field, QCoreApplication::translate("SettingsDialog",
                                                  "Please enter an integer between %1 and %2.")
                          .arg(kMinSpeed)
                          .arg(kMaxSpeed));
        break;
    }
    return false;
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

// A button inside the field keeps the field where it always was; typing a name works as before.
void SettingsDialog::addBrowseButton() {
    browse_ = new QAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                          QCoreApplication::translate("SettingsDialog", "Vybrat soubor…"), file_);
    browse_->setObjectName(QStringLiteral("browse"));
    browse_->setShortcut(QKeySequence::Open);
    browse_->setShortcutContext(Qt::WidgetShortcut);
    file_->addAction(browse_, QLineEdit::TrailingPosition);
    connect(browse_, &QAction::triggered, this, [this] { browseForFaceSheet(); });
}

void SettingsDialog::browseForFaceSheet() {
    const QString chosen = runner_.chooseFaceSheet(this, file_->text());
    if (chosen.isEmpty())
        return;
    file_->setText(chosen);
    file_->setFocus();
}

// After the fields in the tab order, so that OK keeps the focus when the dialog opens.
void SettingsDialog::createPictures() {
    computer_ = new PictureButton(this);
    computer_->setObjectName(QStringLiteral("computer"));
    computer_->setGeometry(computerRect_);
    computer_->setCheckable(true);
    computer_->setAccessibleName(
        QCoreApplication::translate("SettingsDialog", "Za hráče 2 hraje počítač"));
    const QString computerHelp = QCoreApplication::translate(
        "SettingsDialog",
        "Zaškrtnuto: za hráče 2 hraje počítač. Přeškrtnutý počítač: hraje člověk. "
        "Kliknutím nebo mezerníkem přepnete.");
    computer_->setAccessibleDescription(computerHelp);
    computer_->setToolTip(computerHelp);
    computer_->setChecked(settings_.computer);
    setComputer(settings_.computer);
    connect(computer_, &QAbstractButton::toggled, this, [this](bool on) { setComputer(on); });

    level_ = new PictureButton(this);
    level_->setObjectName(QStringLiteral("level"));
    level_->setGeometry(levelRect_);
    settings_.level = ShownLevel(settings_.level);
    showLevel();
    connect(level_, &QAbstractButton::clicked, this, [this] { stepLevel(); });
}

void SettingsDialog::setComputer(bool plays) {
    settings_.computer = plays;
    computer_->setPicture(plays ? computerImage_ : noComputerImage_);
}

void SettingsDialog::stepLevel() {
    settings_.level = NextLevel(settings_.level);
    showLevel();
    note_->say(level_->accessibleName());
}

void SettingsDialog::showLevel() {
    const int level = settings_.level;
    level_->setPicture(starImages_[static_cast<std::size_t>(level - 1)]);
    level_->setAccessibleName(
        QCoreApplication::translate("SettingsDialog", "Úroveň počítače %1 ze 3").arg(level));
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
