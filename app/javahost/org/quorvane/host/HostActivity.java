package org.quorvane.host;

import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The game's host application on the desktop: every method of the host table, answering from its
 * own settings (system properties, read on each call so that a test may change them) and playing a
 * rewarded video by waiting, then sending the video's key back from its own thread.
 *
 * Properties: quorvane.host.appType (text, default "0"), quorvane.host.allowVorelQuit (default 0),
 * quorvane.host.language (default 6, simplified Chinese), quorvane.host.rewardDelayMs (default 1000),
 * quorvane.host.receiver (the receiver's object, default "GameFramework"), quorvane.host.fail (a method
 * that throws, for tests of a failing host).
 */
public final class HostActivity {
    private final long queue;
    private final Map<String, Integer> calls = new TreeMap<>();
    private final ScheduledExecutorService videos = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread thread = new Thread(r, "quorvane-host-videos");
        thread.setDaemon(true);
        return thread;
    });
    private volatile int quitLanguage = -2;
    private final AtomicInteger pendingVideos = new AtomicInteger();

    public HostActivity(long queue) {
        this.queue = queue;
    }

    private synchronized void count(String method) {
        calls.merge(method, 1, Integer::sum);
        // A host that breaks on purpose: quorvane.host.fail names the method that throws.
        if (method.equals(System.getProperty("quorvane.host.fail", ""))) {
            throw new IllegalStateException("the host failed in " + method);
        }
    }

    public String GetAppType() {
        count("GetAppType");
        return System.getProperty("quorvane.host.appType", "0");
    }

    public int AllowVorelQuit() {
        count("AllowVorelQuit");
        return Integer.getInteger("quorvane.host.allowVorelQuit", 0);
    }

    public int GetAppLanguage() {
        count("GetAppLanguage");
        return Integer.getInteger("quorvane.host.language", 6);
    }

    public void ShowRewardedVideoAd(String key) {
        count("ShowRewardedVideoAd");
        play(key, "OnRewardedVideoAdSuccess");
    }

    public void ShowRewardedVideoAd() {
        count("ShowRewardedVideoAd");
    }

    public void ShowFullScreenAd(String key) {
        count("ShowFullScreenAd");
        play(key, "OnFullScreeAdSuccess");
    }

    public void ShowFullScreenAd() {
        count("ShowFullScreenAd");
    }

    public void ShowBannerAd(String key) {
        count("ShowBannerAd");
        play(key, "OnBannerAdSuccess");
    }

    public void ShowBannerAd() {
        count("ShowBannerAd");
    }

    public void ShowInterstitialAd() {
        count("ShowInterstitialAd");
    }

    public void ShowNativeAd() {
        count("ShowNativeAd");
    }

    public void MoreWonderful() {
        count("MoreWonderful");
    }

    public void ShowContact() {
        count("ShowContact");
    }

    public void PrivacyPolicy() {
        count("PrivacyPolicy");
    }

    public void Quit(int language) {
        count("Quit");
        quitLanguage = language;
    }

    public void Quit() {
        count("Quit");
        quitLanguage = -1;
    }

    /** The language number the last quit handed over: -1 without one, -2 before any quit. */
    public int QuitLanguage() {
        return quitLanguage;
    }

    /** "method=count;" for every method asked so far, in name order. */
    public synchronized String CallCounts() {
        StringBuilder text = new StringBuilder();
        for (Map.Entry<String, Integer> entry : calls.entrySet()) {
            text.append(entry.getKey()).append('=').append(entry.getValue()).append(';');
        }
        return text.toString();
    }

    /** Videos still playing: their keys are not sent yet. */
    public int PendingVideos() {
        return pendingVideos.get();
    }

    /** Stops the video thread; an answer not yet sent is dropped. */
    public void Shutdown() throws InterruptedException {
        videos.shutdownNow();
        videos.awaitTermination(5, TimeUnit.SECONDS);
    }

    private void play(String key, String entryPoint) {
        long delay = Long.getLong("quorvane.host.rewardDelayMs", 1000L);
        String receiver = System.getProperty("quorvane.host.receiver", "GameFramework");
        pendingVideos.incrementAndGet();
        videos.schedule(() -> {
            HostPlayer.SendMessage(queue, receiver, entryPoint, key);
            pendingVideos.decrementAndGet();
        }, delay, TimeUnit.MILLISECONDS);
    }
}
