#pragma once

#include <tavorin/Export.h>

#include <QEasingCurve>
#include <QStringList>

#include <functional>

class KMorphManager;

/// How a morph runs; see KMorphManager::runMorph().
struct TAVORIN_EXPORT KMorphOption
{
    /// Keeps the four as given.
    explicit KMorphOption(int duration, QEasingCurve::Type easingType = QEasingCurve::Linear, bool restart = true,
                          std::function<void()> finished = {});

    int duration; ///< For the whole way, in milliseconds.
    QEasingCurve::Type easingType; ///< The curve.
    bool restart; ///< See KMorphManager::runMorph().
    std::function<void()> finished; ///< Called however the run ends.
};

/// The mixin of a widget with animated effects. The widget adds one morph for each effect, runs it when its state
/// changes, repaints in updateForMorphing() and reads morphValue() as it paints. Its destructor must call
/// KMorphManager::removeMorphTarget().
///
/// The operations are those of KMorphManager for this target. Without a manager, no morph exists.
class TAVORIN_EXPORT KMorphSupport
{
public:
    /// The initial values 1.0, 0.5 and 0.0.
    enum BoundType { UpperBound, MiddleBound, LowerBound };

    KMorphSupport() = default;
    /// The morphs belong to the manager, and are not copied.
    ///@{
    KMorphSupport(const KMorphSupport &) = default;
    KMorphSupport &operator=(const KMorphSupport &) = default;
    ///@}
    virtual ~KMorphSupport() = 0;

    /// The manager that serves this object, or null.
    virtual KMorphManager *morphManager() = 0;

    ///@{
    bool addMorphProperty(const QString &name, KMorphSupport::BoundType bound);
    bool addMorphProperty(const QString &name, double initialValue);

    bool runMorphForward(const QString &name, const KMorphOption &option);
    bool runMorphBackward(const QString &name, const KMorphOption &option);
    /// Linear, and from the origin.
    bool runMorphForward(const QString &name, int duration);
    bool runMorphBackward(const QString &name, int duration);
    bool stopMorph(const QString &name, bool toOrigin);

    double morphTime(const QString &name) const;
    double morphValue(const QString &name) const;
    bool isMorphRunning(const QString &name) const;
    ///@}

protected:
    /// The values of these morphs have changed. It follows morphStartEvent(), comes on every tick, and comes with the
    /// final value before morphEndEvent().
    virtual void updateForMorphing(const QStringList &names);
    /// A run of the morph begins or ends. Here, nothing happens.
    ///@{
    virtual void morphStartEvent(const QString &name, bool forward);
    virtual void morphEndEvent(const QString &name, bool forward);
    ///@}

private:
    friend class KMorphManager;
};
