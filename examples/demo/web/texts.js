"use strict";

const texts = {
    en_US: {
        title: "App centre",
        summary: "This page is HTML in a web view. Its buttons go through the JavaScript bridge to the plug-in manager, " +
            "which fetches each app from the server, checks its signature and runs it.",
        traffic: "On the bridge",
        available: "Install",
        installing: "Installing…",
        installed: "Run",
        failed: "Try again",
        failure: "The app could not be installed.",
        dialogTitle: "A web dialog: drag it by this bar",
        dialogSummary: "The page set this bar as the dialog's title bar. Escape, the button in the corner and the " +
            "page's own button close the dialog.",
        close: "Close",
        utility: "Utility window",
        namespacesTitle: "The bridge's namespaces",
        namespacesSummary: "Each button calls a method of the JavaScript bridge with the parameters that this page " +
            "keeps for it, and the box below shows what went out and what came back.",
        pressAMethod: "Press a method.",
        noAnswer: "Nothing yet: a method that only acts answers nothing.",
        event: "event",
        replyTitle: "A page opened by the bridge's page",
        replySummary: "Its button hands an answer back to the page that opened this window, which shows it, and " +
            "closes the window. The answer goes through:",
        replyButton: "Answer and close",
        replyAnswer: "Hello from the other window",
    },
    zh_CN: {
        title: "应用中心",
        summary: "本页是网页视图中的 HTML。按钮通过 JavaScript 桥调用插件管理器，由它从服务器获取应用、校验签名并运行。",
        traffic: "桥上的消息",
        available: "安装",
        installing: "正在安装…",
        installed: "运行",
        failed: "重试",
        failure: "无法安装此应用。",
        dialogTitle: "网页对话框：拖动此栏可移动",
        dialogSummary: "页面把此栏设为对话框的标题栏。按 Esc、角上的按钮或页面自己的按钮都能关闭对话框。",
        close: "关闭",
        utility: "工具窗口",
        namespacesTitle: "桥的命名空间",
        namespacesSummary: "每个按钮都以本页为它保存的参数调用 JavaScript 桥的一个方法，下方的框显示发出和收到的内容。",
        pressAMethod: "请按一个方法。",
        noAnswer: "尚无回答：只执行操作的方法不作回答。",
        event: "事件",
        replyTitle: "由桥的页面打开的页面",
        replySummary: "它的按钮把回答交回打开此窗口的页面（由该页面显示），然后关闭此窗口。回答经由：",
        replyButton: "回答并关闭",
        replyAnswer: "来自另一个窗口的问候",
    },
};
