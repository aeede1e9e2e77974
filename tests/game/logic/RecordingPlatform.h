#pragma once
// Recording stand-ins for the window system under the game's logic: a scripted generator, a
// window that records timers, repaints and dialogs, a drawing context that records every call,
// built-in pictures made on the spot and an in-memory settings store.

#include "play/ViewPlatform.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

// Readable failure messages for the texts the tests compare.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace karuvo::testing {

// Hands out the scripted values first, then asks `fallback` (0 unless set); counts every draw.
class ScriptedRandom : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<int> script = {})
        : m_script(script.begin(), script.end()) {}

    int next() override {
        ++draws;
        if (m_script.empty()) {
            return fallback ? fallback() : 0;
        }
        const int value = m_script.front();
        m_script.pop_front();
        return value;
    }
    void push(const std::vector<int>& values) {
        m_script.insert(m_script.end(), values.begin(), values.end());
    }
    bool exhausted() const { return m_script.empty(); }

    long draws = 0;
    std::function<int()> fallback;

  private:
    std::deque<int> m_script;
};

// The classic portable rand() of the C standard's example, seeded with `seed`: values 0..32767.
class PortableRand : public RandomSource {
  public:
    explicit PortableRand(unsigned seed = 1) : m_state(seed) {}
    int next() override {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state >> 16) & 0x7fff);
    }
    int operator()() { return next(); }

  private:
    unsigned m_state;
};

class RecordingWindow : public ViewWindow {
  public:
    void messageBox(const QString& text) override { log << "message " + text; }
    void setTimer(int timerId, int milliseconds) override {
        log << QStringLiteral("setTimer %1 %2").arg(timerId).arg(milliseconds);
        runningTimers.insert(timerId);
    }
    void killTimer(int timerId) override {
        log << QStringLiteral("killTimer %1").arg(timerId);
        runningTimers.erase(timerId);
    }
    void invalidateRect(const QRect& r) override {
        log << QStringLiteral("invalidate %1,%2 %3x%4")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height());
    }
    void invalidateAll() override { log << "invalidateAll"; }
    void showResultDialog(const QString& result) override {
        log << "result " + result;
        results << result;
        if (onResult) {
            onResult();
        }
    }

    QStringList log;
    QStringList results;
    std::set<int> runningTimers;
    std::function<void()> onResult;
};

// Records drawing calls as text; pictures are named by what they are.
class RecordingDrawContext : public DrawContext {
  public:
    explicit RecordingDrawContext(std::function<QString(const QImage&)> nameOf)
        : m_nameOf(std::move(nameOf)) {}

    void copyPicture(const QImage& picture, QPoint target, QSize size) override {
        calls << QStringLiteral("copy %1 to %2,%3 %4x%5")
                     .arg(m_nameOf(picture))
                     .arg(target.x())
                     .arg(target.y())
                     .arg(size.width())
                     .arg(size.height());
    }
    void stretchPicture(const QImage& picture, const QRect& source, const QRect& target) override {
        calls << QStringLiteral("stretch %1 %2,%3 %4x%5 to %6,%7 %8x%9")
                     .arg(m_nameOf(picture))
                     .arg(source.x())
                     .arg(source.y())
                     .arg(source.width())
                     .arg(source.height())
                     .arg(target.x())
                     .arg(target.y())
                     .arg(target.width())
                     .arg(target.height());
    }
    void setTextColor(const QColor& color) override { calls << "color " + color.name(); }
    void textOut(QPoint topLeft, const QString& text) override {
        calls << QStringLiteral("text %1,%2 %3").arg(topLeft.x()).arg(topLeft.y()).arg(text);
    }

    QStringList calls;

  private:
    std::function<QString(const QImage&)> m_nameOf;
};

// Plain pictures of the sizes the real ones have; any id listed in `missing` is absent.
class FakePictures : public PictureSource {
  public:
    QImage builtInPicture(int resourceId) const override {
        if (missing.count(resourceId) != 0) {
            return {};
        }
        const QSize size = resourceId == 131 ? QSize(512, 256) : QSize(64, 64);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(resourceId == 131 ? Qt::white : Qt::darkBlue);
        return picture;
    }

    std::set<int> missing;
};

class MemorySettings : public SettingsStore {
  public:
    QString readString(const QString& section, const QString& entry,
                       const QString& fallback) const override {
        return values.value(section + '/' + entry, fallback);
    }
    int readInt(const QString& section, const QString& entry, int fallback) const override {
        bool ok = false;
        const int value = values.value(section + '/' + entry).toInt(&ok);
        return ok ? value : fallback;
    }
    void writeString(const QString& section, const QString& entry, const QString& value) override {
        values[section + '/' + entry] = value;
        writes << section + '/' + entry;
    }
    void writeInt(const QString& section, const QString& entry, int value) override {
        values[section + '/' + entry] = QString::number(value);
        writes << section + '/' + entry;
    }

    QMap<QString, QString> values;
    QStringList writes;
};

} // namespace karuvo::testing
