#pragma once

namespace sw {

/// Reports of fatal crashes, written by the crashing process and noticed at the next start.
class CrashReportService {
  public:
    virtual ~CrashReportService() = default;
    /// On: a fatal signal from now on writes a report. Off: the previous handlers return.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool collectionEnabled() const = 0;
};

}  // namespace sw
