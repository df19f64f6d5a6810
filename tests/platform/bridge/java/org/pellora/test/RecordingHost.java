package org.pellora.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

import org.pellora.bridge.PelloraBridge;
import org.pellora.game.AndroidHelper;
import org.pellora.game.DelayedRewardProvider;
import org.pellora.game.HelperHost;
import org.pellora.game.RewardedVideoProvider;

/** The helper's host in the JNI tests: keeps what the helper did, for the C++ side to read. */
public final class RecordingHost implements HelperHost {
    private static final List<String> messages = new ArrayList<>();
    private static final List<String> events = new ArrayList<>();

    /** A fresh host, with the debug build's video answering after delayMillis. */
    public static void install(long delayMillis) {
        clear();
        AndroidHelper.install(new RecordingHost(), new DelayedRewardProvider(delayMillis));
    }

    private static final List<RewardedVideoProvider.Callback> held = new ArrayList<>();

    /**
     * A fresh host whose ad network keeps every video on screen until
     * releaseHeld(), and then reports each reward more than once, before and
     * after closing, as some networks do.
     */
    public static void installHeld() {
        clear();
        AndroidHelper.install(new RecordingHost(), (tag, cb) -> {
            synchronized (RecordingHost.class) {
                held.add(cb);
            }
        });
    }

    public static synchronized int heldCount() {
        return held.size();
    }

    /** Ends the held videos from a thread of the ad network's own. */
    public static void releaseHeld() throws InterruptedException {
        final List<RewardedVideoProvider.Callback> now;
        synchronized (RecordingHost.class) {
            now = new ArrayList<>(held);
            held.clear();
        }
        Thread network = new Thread(() -> {
            for (RewardedVideoProvider.Callback cb : now) {
                cb.onRewardEarned();
                cb.onRewardEarned();
                cb.onClosed();
                cb.onRewardEarned();
            }
        }, "ad-network");
        network.start();
        network.join();
    }

    public static synchronized void clear() {
        messages.clear();
        events.clear();
        held.clear();
    }

    public static synchronized int messageCount() {
        return messages.size();
    }

    /** A message as UTF-8 bytes, so the C++ side compares exactly what arrived. */
    public static synchronized byte[] message(int i) {
        return messages.get(i).getBytes(StandardCharsets.UTF_8);
    }

    public static synchronized String events() {
        return String.join("|", events);
    }

    public static int videosShowing() {
        return AndroidHelper.videos().showingCount();
    }

    /** The scene's way in, called with arguments the game must refuse. */
    public static void sendBadCalls() {
        PelloraBridge.sendMessage(null, "GetAndroidMsg", "Rewardaddcoin");
        PelloraBridge.sendMessage("Util", null, "Rewardaddcoin");
        PelloraBridge.sendMessage("Util", "GetAndroidMsg", null);
        PelloraBridge.sendMessage("", "GetAndroidMsg", "Rewardaddcoin");
    }

    @Override public synchronized void log(String line) { events.add("log:" + line); }
    @Override public synchronized void onMessage(String text) { messages.add(text); }
    @Override public synchronized void vibrate(long ms) { events.add("vibrate:" + ms); }
    @Override public synchronized void share(String text) { events.add("share:" + text); }
}
