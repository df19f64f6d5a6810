package org.pellora.game;

import java.util.HashSet;
import java.util.Set;

/**
 * The rewarded-video requests in flight. A request is the text the game sent
 * ("Rewardaddcoin"); its reward goes back with exactly that text, once, however
 * often the ad network reports it. While a video for a text is showing, another
 * request with the same text shows nothing more.
 */
public final class RewardedVideos {
    /** Where earned rewards go: the game's receiver, in the app. */
    public interface RewardSink {
        void reward(String key);
    }

    private final RewardedVideoProvider provider;
    private final RewardSink sink;
    private final HelperHost host;
    private final Set<String> showing = new HashSet<>();

    public RewardedVideos(RewardedVideoProvider provider, RewardSink sink, HelperHost host) {
        this.provider = provider;
        this.sink = sink;
        this.host = host;
    }

    /** False when a video for the same text is already showing. */
    public boolean request(String key) {
        synchronized (this) {
            if (!showing.add(key)) {
                host.log("a video for " + key + " is already showing");
                return false;
            }
        }
        // Outside the lock: a provider may answer at once, on this thread.
        try {
            provider.show(key, new Ticket(key));
        } catch (RuntimeException e) {
            host.log("the video for " + key + " could not start: " + e);
            synchronized (this) {
                showing.remove(key);
            }
            return false;
        }
        return true;
    }

    /** Videos showing now. */
    public synchronized int showingCount() {
        return showing.size();
    }

    private final class Ticket implements RewardedVideoProvider.Callback {
        private final String key;
        private boolean earned, done;

        Ticket(String key) {
            this.key = key;
        }

        @Override
        public void onRewardEarned() {
            synchronized (RewardedVideos.this) {
                // Some networks report the reward after the video has closed: it still counts, once.
                if (earned) return;
                earned = true;
            }
            try {
                sink.reward(key);
            } catch (RuntimeException e) {
                host.log("the reward for " + key + " did not reach the game: " + e);
            }
        }

        @Override
        public void onClosed() {
            finish(null);
        }

        @Override
        public void onFailed(String reason) {
            finish(reason);
        }

        private void finish(String failure) {
            synchronized (RewardedVideos.this) {
                if (done) return;
                done = true;
                showing.remove(key);
            }
            if (failure != null) host.log("no video for " + key + ": " + failure);
        }
    }
}
