// The style that builds a bar's overflow-button icon on its first use: nothing is read while the
// bar is made, and once drawn the icon is the style's own, at every size and pixel ratio.
#include "ui/qt/DeferredIconStyle.h"

#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace karuvo::testing {
namespace {

// The Fusion style, counting how often each of its standard icons is built.
class CountingStyle : public QProxyStyle {
  public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        ++builds[icon];
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    mutable QMap<StandardPixmap, int> builds;
};

QImage pixelsOf(const QIcon& icon, QSize size, qreal ratio) {
    return icon.pixmap(size, ratio).toImage();
}

struct OverflowCase {
    QStyle::StandardPixmap icon;
    QSize size;
    qreal ratio;
};

std::string nameOf(const OverflowCase& c) {
    const char* bar =
        c.icon == QStyle::SP_ToolBarHorizontalExtensionButton ? "Horizontal" : "Vertical";
    return std::string(bar) + std::to_string(c.size.width()) + "At" +
           std::to_string(qRound(c.ratio * 100)) + "Percent";
}

// Names the case in test output, where the default would print the bytes of the struct.
void PrintTo(const OverflowCase& c, std::ostream* out) {
    *out << nameOf(c);
}

class OverflowIcon : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(OverflowIcon, IsBuiltOnFirstUseAsTheStyleDrawsIt) {
    const OverflowCase& c = GetParam();
    auto* counting = new CountingStyle;
    DeferredIconStyle style(counting); // owns `counting`
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon expected = plain->standardIcon(c.icon);

    const QIcon deferred = style.standardIcon(c.icon, nullptr, nullptr);
    EXPECT_EQ(counting->builds.value(c.icon), 0) << "built before it was needed";

    ASSERT_FALSE(deferred.isNull());
    EXPECT_EQ(pixelsOf(deferred, c.size, c.ratio), pixelsOf(expected, c.size, c.ratio));
    EXPECT_EQ(deferred.pixmap(c.size, c.ratio).devicePixelRatio(),
              expected.pixmap(c.size, c.ratio).devicePixelRatio());
    EXPECT_EQ(deferred.actualSize(c.size), expected.actualSize(c.size));
    EXPECT_EQ(deferred.availableSizes(), expected.availableSizes());
    EXPECT_EQ(counting->builds.value(c.icon), 1);

    // A copy that is changed keeps the original as it was, and nothing is built again.
    QIcon changed = deferred;
    QPixmap red(c.size);
    red.fill(Qt::red);
    changed.addPixmap(red);
    EXPECT_EQ(changed.availableSizes().size(), deferred.availableSizes().size() + 1);
    EXPECT_EQ(pixelsOf(deferred, c.size, c.ratio), pixelsOf(expected, c.size, c.ratio));
    EXPECT_EQ(counting->builds.value(c.icon), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndRatios, OverflowIcon,
    ::testing::Values(OverflowCase{QStyle::SP_ToolBarHorizontalExtensionButton, {16, 16}, 1},
                      OverflowCase{QStyle::SP_ToolBarHorizontalExtensionButton, {8, 8}, 2},
                      OverflowCase{QStyle::SP_ToolBarHorizontalExtensionButton, {13, 13}, 1.5},
                      OverflowCase{QStyle::SP_ToolBarVerticalExtensionButton, {32, 32}, 1},
                      OverflowCase{QStyle::SP_ToolBarVerticalExtensionButton, {16, 16}, 2}),
    [](const auto& info) { return nameOf(info.param); });

// Every other icon, and an overflow icon asked for with the caller's options, is built at once:
// its options are gone by the time it is drawn.
TEST(DeferredIconStyle, BuildsOtherIconsAtOnce) {
    struct Case {
        QStyle::StandardPixmap icon;
        bool withOption;
    };
    const Case cases[] = {{QStyle::SP_DirOpenIcon, false},
                          {QStyle::SP_MessageBoxWarning, false},
                          {QStyle::SP_ToolBarHorizontalExtensionButton, true}};
    for (const Case& c : cases) {
        auto* counting = new CountingStyle;
        DeferredIconStyle style(counting);
        QStyleOption option;
        option.direction = Qt::RightToLeft;
        const QIcon icon = style.standardIcon(c.icon, c.withOption ? &option : nullptr, nullptr);
        EXPECT_EQ(counting->builds.value(c.icon), 1) << "icon " << c.icon;
        EXPECT_FALSE(icon.isNull()) << "icon " << c.icon;
    }
}

} // namespace
} // namespace karuvo::testing
