/*
 * Keeps the handlers subscribed to ad events and gives each event its trace name. All events share
 * one flat list of subscriptions: Subscribe appends to it, Unsubscribe erases by id, and Deliver
 * runs the matching entries in the order they were subscribed. A second list remembers which
 * events were ever subscribed to. Nothing here locks, so these calls must not overlap across
 * threads.
 */
#include "platform/services/ad_network.hpp"

#include <algorithm>

namespace sw {

const char* AdEventName(AdEvent event) {
    switch (event) {
        case AdEvent::InterstitialReady:
            return "interstitial-ready";
        case AdEvent::InterstitialLoadFailed:
            return "interstitial-load-failed";
        case AdEvent::InterstitialShowSucceeded:
            return "interstitial-show-succeeded";
        case AdEvent::InterstitialShowFailed:
            return "interstitial-show-failed";
        case AdEvent::InterstitialClicked:
            return "interstitial-clicked";
        case AdEvent::InterstitialOpened:
            return "interstitial-opened";
        case AdEvent::InterstitialClosed:
            return "interstitial-closed";
        case AdEvent::RewardedVideoOpened:
            return "rewarded-opened";
        case AdEvent::RewardedVideoClicked:
            return "rewarded-clicked";
        case AdEvent::RewardedVideoClosed:
            return "rewarded-closed";
        case AdEvent::RewardedVideoAvailabilityChanged:
            return "rewarded-availability";
        case AdEvent::RewardedVideoStarted:
            return "rewarded-started";
        case AdEvent::RewardedVideoEnded:
            return "rewarded-ended";
        case AdEvent::RewardedVideoRewarded:
            return "rewarded";
        case AdEvent::RewardedVideoShowFailed:
            return "rewarded-show-failed";
        case AdEvent::BannerLoaded:
            return "banner-loaded";
        case AdEvent::BannerLoadFailed:
            return "banner-load-failed";
        case AdEvent::BannerClicked:
            return "banner-clicked";
        case AdEvent::BannerScreenPresented:
            return "banner-screen-presented";
        case AdEvent::BannerScreenDismissed:
            return "banner-screen-dismissed";
        case AdEvent::BannerLeftApplication:
            return "banner-left-application";
    }
    // Reached only by a value that matches no case above.
    return "unknown";
}

int AdNetwork::Subscribe(AdEvent event, Handler handler) {
    // Only the first subscription to an event adds it, so each event appears once.
    if (std::find(order_.begin(), order_.end(), event) == order_.end()) order_.push_back(event);
    subscriptions_.push_back({nextId_, event, std::move(handler)});
    // Ids count up from 1 and are not reused after an Unsubscribe.
    return nextId_++;
}

// An unknown id removes nothing. The event keeps its place in order_ even when its last handler
// goes.
void AdNetwork::Unsubscribe(int id) {
    std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

int AdNetwork::SubscriberCount(AdEvent event) const {
    return static_cast<int>(
        std::count_if(subscriptions_.begin(), subscriptions_.end(),
                      [event](const Subscription& s) { return s.event == event; }));
}

std::vector<AdEvent> AdNetwork::SubscriptionOrder() const {
    return order_;
}

void AdNetwork::Deliver(AdEvent event, const AdEventArgs& args) {
    // A handler may subscribe or unsubscribe; walk a copy.
    std::vector<Handler> handlers;
    // The copy fixes who is called: a handler unsubscribed by an earlier one still runs this time,
    // and one added during delivery waits for the next event.
    for (const Subscription& s : subscriptions_) {
        if (s.event == event) handlers.push_back(s.handler);
    }
    // An exception from a handler leaves Deliver at once, and the handlers after it are not
    // called.
    for (const Handler& h : handlers) h(args);
}

}  // namespace sw
