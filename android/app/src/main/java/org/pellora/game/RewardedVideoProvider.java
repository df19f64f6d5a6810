package org.pellora.game;

/**
 * Where an ad network plugs in: shows one rewarded video and reports how it
 * went. The calls may come on any thread, in any number; the bookkeeping of
 * {@link RewardedVideos} makes sure a video pays at most once.
 */
public interface RewardedVideoProvider {
    interface Callback {
        /** The player watched enough to earn the reward. */
        void onRewardEarned();

        /** The video went away, earned or not. */
        void onClosed();

        /** No video could be shown. */
        void onFailed(String reason);
    }

    /** Shows a video for the request tagged {@code tag}; must not block. */
    void show(String tag, Callback callback);

    /** For builds without an ad network: every request fails. */
    RewardedVideoProvider NONE = (tag, callback) -> callback.onFailed("no ad network in this build");
}
