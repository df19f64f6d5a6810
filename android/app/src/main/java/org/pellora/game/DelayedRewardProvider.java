package org.pellora.game;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * The debug build's video: nothing is shown, and the reward comes after a
 * short delay, as if the player had watched to the end.
 */
public final class DelayedRewardProvider implements RewardedVideoProvider {
    private final long delayMillis;
    private final ScheduledExecutorService timer = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread t = new Thread(r, "pellora-debug-video");
        t.setDaemon(true);  // never keeps the app alive
        return t;
    });

    public DelayedRewardProvider(long delayMillis) {
        this.delayMillis = Math.max(0, delayMillis);
    }

    @Override
    public void show(String tag, Callback callback) {
        timer.schedule(() -> {
            callback.onRewardEarned();
            callback.onClosed();
        }, delayMillis, TimeUnit.MILLISECONDS);
    }
}
